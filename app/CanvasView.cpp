#include "app/CanvasView.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

CanvasView::CanvasView(TCanvas& canvas, MouseHandlers handlers, QWidget* parent)
    : QWidget(parent), canvas_(canvas), handlers_(std::move(handlers)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    setMouseTracking(true); // moves arrive with no button held too
}

void CanvasView::FitCanvas() {
    const qreal ratio = devicePixelRatioF();
    canvas_.Resize(static_cast<int>(std::lround(width() * ratio)),
                   static_cast<int>(std::lround(height() * ratio)));
}

void CanvasView::ShowDrawing() {
    const TRect dirty = canvas_.TakeDirtyRect();
    if (dirty.IsEmpty()) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QRectF device(dirty.Left, dirty.Top, dirty.Right - dirty.Left, dirty.Bottom - dirty.Top);
    const QRectF logical(device.topLeft() / ratio, device.size() / ratio);
    update(logical.toAlignedRect());
}

void CanvasView::paintEvent(QPaintEvent* event) {
    const QImage raster(reinterpret_cast<const uchar*>(canvas_.Bits()), canvas_.Width(),
                        canvas_.Height(), canvas_.Width() * static_cast<int>(sizeof(RasterPixel)),
                        QImage::Format_RGB32);
    const qreal ratio = devicePixelRatioF();
    const QRectF target = event->rect();
    const QRectF source(target.topLeft() * ratio, target.size() * ratio);
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white); // beyond the raster while a resize settles
    painter.drawImage(target, raster, source);
}

void CanvasView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitCanvas();
    canvas_.TakeDirtyRect(); // the resize repaints the whole view anyway
}

QPoint CanvasView::DevicePosition(const QMouseEvent* event) const {
    const QPointF device = event->position() * devicePixelRatioF();
    return QPoint(static_cast<int>(std::floor(device.x())), static_cast<int>(std::floor(device.y())));
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = DevicePosition(event);
    handlers_.press(event->button(), event->modifiers(), at.x(), at.y());
}

// The second press of a double click is a press like any other.
void CanvasView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = DevicePosition(event);
    handlers_.release(event->button(), event->modifiers(), at.x(), at.y());
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = DevicePosition(event);
    handlers_.move(event->modifiers(), at.x(), at.y());
}
