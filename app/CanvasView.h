#pragma once

#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/Canvas.h"

// The device pixel under a logical position: the one whose square, from
// (x, y) to (x + 1, y + 1), holds the position times the ratio. Positions
// the window system reports are its device pixels divided by the ratio;
// multiplied back they may fall a rounding error short of the whole pixel,
// which still counts as that pixel.
QPoint DevicePixelUnder(QPointF logical, qreal ratio);

// The buttons that place and grab points. The back, forward and other extra
// buttons take no part, and the wheel is no button.
inline constexpr Qt::MouseButtons PointButtons =
    Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;

// Shows the canvas's raster on the drawing area and hands the mouse to the
// window: presses and releases of the point buttons, every move, and the
// pointer coming over the area. It owns no picture of its own: painting only
// copies the raster.
// Drawing coordinates are device pixels; on a scaled screen the view maps
// positions and sizes between them and Qt's logical pixels.
class CanvasView : public QWidget {
    Q_OBJECT

public:
    struct MouseHandlers {
        std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> press;
        std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> release;
        std::function<void(Qt::MouseButtons held, Qt::KeyboardModifiers, int x, int y)> move;
        std::function<void()> enter;
        std::function<void()> resized; // the raster took the view's new size
    };

    CanvasView(TCanvas& canvas, MouseHandlers handlers, QWidget* parent);

    // Schedules a repaint of what the handlers drew since the last call. A
    // change after a quiet spell is repainted at once; changes that follow
    // within a frame, as a drag's moves do, are gathered and repainted
    // together when the frame ends: the screen shows no more frames than
    // that anyway, and each repaint costs a round trip to the window system.
    void ShowDrawing();

    // How long a frame lasts, in milliseconds.
    static constexpr int FrameInterval = 16;

    // The raster follows the view's size in device pixels. Throws
    // std::bad_alloc, the raster as it was, when there is no memory for it;
    // a resize of the view then shows "Out of memory." and goes on.
    void FitCanvas();

    // The figure's pixel under the pointer now, wherever the pointer is.
    QPoint PointerPosition() const;

    // Shows each pixel of the raster as a zoom x zoom block of device
    // pixels, nearest neighbour, from the top left: the view then shows the
    // raster's top-left part, and positions handed on are divided by the
    // zoom. The raster itself, its size and what handlers draw stay as they
    // are, so that zooming back shows the figure as it was.
    static constexpr int MaxZoom = 4;
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }

    // Gives the drawing area the keyboard, or hands it back to the widget
    // that had it. While it has it, a crosshair drawn over the view, never
    // into the figure, stands for the pointer: the arrows move it a pixel
    // (ten with Shift), each step one move as the mouse makes it; Enter
    // clicks; Space presses and holds, and again releases; Escape releases
    // what is held and hands the keyboard back.
    void ToggleKeyboard();
    bool HasKeyboard() const { return keyboard_; }
    QPoint Crosshair() const { return crosshair_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static constexpr int CrosshairArm = 8; // logical pixels from the centre

    void GiveBackKeyboard();
    void MoveCrosshair(int dx, int dy, Qt::KeyboardModifiers modifiers);
    void ReleaseHeld(Qt::KeyboardModifiers modifiers);
    // The crosshair's part of the view, in logical pixels.
    QRect CrosshairRect() const;

    // The raster's pixel under the event's position.
    QPoint DevicePosition(const QMouseEvent* event) const;
    // The raster's pixel shown at a device pixel of the view.
    QPoint FigurePixel(QPoint device) const;
    // The figure's pixels the view shows: the raster's, up to the view's
    // device size divided by the zoom.
    QSize ShownSize() const;

    // Repaints what changed since the last repaint; if anything did, a new
    // frame opens.
    void EndFrame();
    // What the canvas changed since it was last asked, in logical pixels.
    QRegion TakeChanges();

    TCanvas& canvas_;
    MouseHandlers handlers_;
    QTimer frame_;                     // runs while a frame is open
    std::vector<TRect> dirty_;         // the canvas's changed rectangles, memory kept
    int zoom_ = 1;                     // device pixels a figure pixel, across
    bool keyboard_ = false;            // the crosshair stands for the pointer
    bool held_ = false;                // Space pressed, not yet released
    QPoint crosshair_;                 // in device pixels of the raster
    QWidget* keyboardOwner_ = nullptr; // who had the keyboard before F6
    bool fitting_ = false;             // a resize fits the raster, or its error box is up
};
