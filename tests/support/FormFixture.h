#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QEvent>
#include <QImage>
#include <QStringList>

#include "app/Taula3.h"

// The controls' object names in the window's tab order: the numbering, not
// the order on screen.
inline const QStringList kTabOrder = {"Button1",
                                      "Button2",
                                      "Button3",
                                      "Button4",
                                      "Button5",
                                      "Button6",
                                      "Button7",
                                      "Button8",
                                      "Button10",
                                      "editdiscrim"};

// A real main window on Qt's offscreen platform, shown and activated, with a
// fresh control-point table and a recorder in place of the error message box.
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sends a real mouse event to the drawing area at (x, y).
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void Release(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void Move(int x, int y, Qt::MouseButtons held = Qt::NoButton);
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void DoubleClickPress(int x, int y);
    // A mouse event of `type` to any widget, at its local (x, y).
    static void SendMouse(QWidget* target, QEvent::Type type, int x, int y, Qt::MouseButton button,
                          Qt::MouseButtons held);
    void ClickButton(const char* objectName);
    // A real key press and release, delivered as the window system would:
    // to the widget with the focus, shortcuts first.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString FocusName() const; // object name of the widget with the focus
    // Passes when `image` has the canvas's size and, pixel for pixel, its colours.
    ::testing::AssertionResult ShowsCanvas(const QImage& image) const;

    std::unique_ptr<TForm1> form;
    std::vector<std::string> errors;
};
