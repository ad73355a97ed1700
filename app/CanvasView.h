#pragma once

#include <QWidget>
#include <functional>

#include "platform/Canvas.h"

// The device pixel under a logical position: the one whose square, from
// (x, y) to (x + 1, y + 1), holds the position times the ratio. Positions
// the window system reports are its device pixels divided by the ratio;
// multiplied back they may fall a rounding error short of the whole pixel,
// which still counts as that pixel.
QPoint DevicePixelUnder(QPointF logical, qreal ratio);

// Shows the canvas's raster on the drawing area and hands the mouse to the
// window. It owns no picture of its own: painting only copies the raster.
// Drawing coordinates are device pixels; on a scaled screen the view maps
// positions and sizes between them and Qt's logical pixels.
class CanvasView : public QWidget {
    Q_OBJECT

public:
    struct MouseHandlers {
        std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> press;
        std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> release;
        std::function<void(Qt::KeyboardModifiers, int x, int y)> move;
    };

    CanvasView(TCanvas& canvas, MouseHandlers handlers, QWidget* parent);

    // Schedules a repaint of what the handlers drew since the last call.
    void ShowDrawing();

    // The raster follows the view's size in device pixels.
    void FitCanvas();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint DevicePosition(const QMouseEvent* event) const;

    TCanvas& canvas_;
    MouseHandlers handlers_;
};
