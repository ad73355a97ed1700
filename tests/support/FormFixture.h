// The fixture of the widget tests: a real main window on Qt's offscreen
// platform and the ways to drive it as a user does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QEvent>
#include <QImage>
#include <QPointF>
#include <QStringList>

#include "app/Taula3.h"
#include "commands/PanelControls.h"
#include "tests/support/CoreFixture.h"

// The object names of the panel's controls in the window's tab order.
QStringList TabOrder();

// A real main window on Qt's offscreen platform, shown and activated, with a
// fresh control-point table and a recorder in place of the error message box.
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QWidget* DrawingArea() const;
    // Sends a real mouse event to the drawing area at (x, y).
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void Release(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void Move(int x, int y, Qt::MouseButtons held = Qt::NoButton);
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void DoubleClickPress(int x, int y);
    // A mouse event of `type` to any widget, at its local position `at`,
    // which may lie between logical pixels.
    static void SendMouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button,
                          Qt::MouseButtons held);
    void ClickButton(const char* objectName);
    // A real key press and release, delivered as the window system would:
    // to the widget with the focus, shortcuts first.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // One keystroke straight into the index field, typing `text` (none for
    // keys such as Backspace) where its cursor stands.
    void TypeIntoField(int key, const QString& text = {});
    QString FocusName() const; // object name of the widget with the focus
    // Passes when `image` has the canvas's size and, pixel for pixel, its colors.
    ::testing::AssertionResult ShowsCanvas(const QImage& image) const;

    std::unique_ptr<TForm1> form;
    std::vector<std::string> errors;
};
