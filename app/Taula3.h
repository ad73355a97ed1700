#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdint>

#include "app/CanvasView.h"
#include "app/EditField.h"
#include "figure/PanelCommands.h"
#include "figure/SvgRecorder.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

// The main window: a white drawing area on the left, the control panel on
// the right. Its methods are the event handlers; each hands the work to the
// Qt-free code of its subsystem, reporting any error that ends it.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    QFrame* Panel1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    QPushButton* Button10;
    QLineEdit* editdiscrim;

    TCanvas Canvas;         // the drawing area: the client area less the panel
    TColor Color = clWhite; // background color

    // Mouse moves handed to the drawing area's handler since the start.
    std::uint64_t MovesHandled = 0;

    // What the handlers drew since the drawing area was last cleared.
    const SvgRecorder& Drawing() const { return drawing_; }

    int ClientWidth() const;
    int ClientHeight() const;

    // Schedules a repaint of what the handlers drew since it was last called.
    void ShowDrawing();

    void ratadown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                  int Y);
    void rataup(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ratamou(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void poligoncontrol(QObject* Sender);
    void botoborrar(QObject* Sender);
    void bototanca(QObject* Sender);
    void borraultim(QObject* Sender);
    void bezier(QObject* Sender);
    void envolturaconvexa(QObject* Sender);
    void discriminant(QObject* Sender);
    void corbesdebezier(QObject* Sender);
    void estrella();
    void loops(QObject* Sender);
    void canviadiscrim(QObject* Sender);
    void inici(QObject* Sender);

    static constexpr int PanelWidth = ::PanelWidth;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Runs a command of PanelCommands, which reports any error that ends it,
    // and shows what it drew.
    template <class Command> void Dispatch(Command&& command) {
        std::forward<Command>(command)();
        ShowDrawing();
    }
    void Dispatch(PanelCommand command);
    QPushButton* AddButton(const char* name, PanelCommand command, QRect geometry,
                           void (TForm1::*handler)(QObject*));
    void LayOutPanel();

    CanvasView* drawingArea_;
    EditField discriminantField_;
    SvgRecorder drawing_{Canvas}; // what Ctrl+S saves as SVG
    bool activated_ = false;      // the activate event is served once
};

extern TForm1* Form1;
