#include "app/CanvasView.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

#include "app/RasterImage.h"

CanvasView::CanvasView(TCanvas& canvas, MouseHandlers handlers, QWidget* parent)
    : QWidget(parent), canvas_(canvas), handlers_(std::move(handlers)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    setMouseTracking(true); // moves arrive with no button held too
    frame_.setSingleShot(true);
    frame_.setInterval(FrameInterval);
    connect(&frame_, &QTimer::timeout, this, &CanvasView::EndFrame);
}

void CanvasView::FitCanvas() {
    const qreal ratio = devicePixelRatioF();
    canvas_.Resize(static_cast<int>(std::lround(width() * ratio)),
                   static_cast<int>(std::lround(height() * ratio)));
}

void CanvasView::ShowDrawing() {
    if (!frame_.isActive()) {
        EndFrame();
    } // else the canvas's tiles gather the frame's changes until it ends
}

void CanvasView::EndFrame() {
    const QRegion changed = TakeChanges();
    if (changed.isEmpty()) {
        return; // a quiet frame: the next change is shown at once
    }
    update(changed);
    frame_.start();
}

QRegion CanvasView::TakeChanges() {
    canvas_.TakeDirtyRegion(dirty_);
    const qreal ratio = devicePixelRatioF();
    QRegion changed;
    for (const TRect& dirty : dirty_) {
        const QRectF device(dirty.Left, dirty.Top, dirty.Right - dirty.Left,
                            dirty.Bottom - dirty.Top);
        changed += QRectF(device.topLeft() / ratio, device.size() / ratio).toAlignedRect();
    }
    return changed;
}

void CanvasView::paintEvent(QPaintEvent* event) {
    // At the view's own ratio and drawn at the origin, the raster needs no
    // scaling: device pixel (x, y) of the view shows raster pixel (x, y).
    // Only the exposed parts are copied, widened to whole device pixels.
    const qreal ratio = devicePixelRatioF();
    QImage raster = RasterImage(canvas_);
    raster.setDevicePixelRatio(ratio);
    QPainter painter(this);
    // Beyond the raster while a resize settles: white, under the image's
    // part of any logical pixel the raster covers only in part.
    const QRect covered(0, 0, static_cast<int>(raster.width() / ratio),
                        static_cast<int>(raster.height() / ratio));
    for (const QRect& beyond : event->region() - covered) {
        painter.fillRect(beyond, Qt::white);
    }
    for (const QRectF exposed : event->region()) {
        const QRect device =
            QRectF(exposed.topLeft() * ratio, exposed.size() * ratio).toAlignedRect() &
            raster.rect();
        if (!device.isEmpty()) {
            painter.drawImage(QPointF(device.topLeft()) / ratio, raster, device);
        }
    }
}

void CanvasView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update(TakeChanges()); // what the open frame gathered, if any
    FitCanvas();
    // The raster keeps its pixels where they were, which the view shows
    // already; the resize repaints what it uncovers.
    canvas_.TakeDirtyRegion(dirty_);
    handlers_.resized();
}

QPoint DevicePixelUnder(QPointF logical, qreal ratio) {
    // Finer than the steps the window system reports positions in (1/65536
    // of a pixel), far coarser than the error of dividing and multiplying back.
    constexpr qreal tolerance = 1.0 / (1 << 20);
    const QPointF device = logical * ratio;
    return QPoint(static_cast<int>(std::floor(device.x() + tolerance)),
                  static_cast<int>(std::floor(device.y() + tolerance)));
}

QPoint CanvasView::DevicePosition(const QMouseEvent* event) const {
    // The event's position comes rounded to whole logical pixels, which at a
    // fractional ratio may name the neighbour of the pixel under the pointer;
    // the position in the window keeps the fraction the window system gave.
    const QPointF local = event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    return DevicePixelUnder(local, devicePixelRatioF());
}

QPoint CanvasView::PointerPosition() const {
    return DevicePixelUnder(mapFromGlobal(QCursor::pos()), devicePixelRatioF());
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
    if (!PointButtons.testFlag(event->button())) {
        return;
    }
    const QPoint at = DevicePosition(event);
    handlers_.press(event->button(), event->modifiers(), at.x(), at.y());
}

// The second press of a double click is a press like any other.
void CanvasView::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
    if (!PointButtons.testFlag(event->button())) {
        return;
    }
    const QPoint at = DevicePosition(event);
    handlers_.release(event->button(), event->modifiers(), at.x(), at.y());
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = DevicePosition(event);
    handlers_.move(event->buttons(), event->modifiers(), at.x(), at.y());
}

void CanvasView::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    handlers_.enter();
}
