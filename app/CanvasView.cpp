#include "app/CanvasView.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "app/RasterImage.h"
#include "platform/ErrorReporting.h"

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
    const qreal scale = zoom_ / devicePixelRatioF(); // logical pixels a raster pixel
    QRegion changed;
    for (const TRect& dirty : dirty_) {
        const QRectF device(dirty.Left, dirty.Top, dirty.Right - dirty.Left,
                            dirty.Bottom - dirty.Top);
        changed += QRectF(device.topLeft() * scale, device.size() * scale).toAlignedRect();
    }
    return changed;
}

void CanvasView::SetZoom(int zoom) {
    zoom = std::clamp(zoom, 1, MaxZoom);
    if (zoom == zoom_) {
        return;
    }
    zoom_ = zoom;
    const QSize shown = ShownSize();
    crosshair_ = QPoint(std::min(crosshair_.x(), std::max(shown.width() - 1, 0)),
                        std::min(crosshair_.y(), std::max(shown.height() - 1, 0)));
    update();
}

QSize CanvasView::ShownSize() const {
    const qreal ratio = devicePixelRatioF();
    const auto shown = [this, ratio](int logical, int raster) {
        const auto device = static_cast<int>(std::lround(logical * ratio));
        return std::min(raster, (device + zoom_ - 1) / zoom_);
    };
    return {shown(width(), canvas_.Width()), shown(height(), canvas_.Height())};
}

QPoint CanvasView::FigurePixel(QPoint device) const {
    // Rounded down, left of the view included.
    const auto down = [this](int x) {
        // In 64 bits: a position may be the least int, whose negation is none.
        const std::int64_t wide = x;
        return static_cast<int>((wide >= 0 ? wide : wide - (zoom_ - 1)) / zoom_);
    };
    return {down(device.x()), down(device.y())};
}

void CanvasView::paintEvent(QPaintEvent* event) {
    // At the view's own ratio and drawn at the origin, the raster needs no
    // scaling at 1x: device pixel (x, y) of the view shows raster pixel
    // (x, y); zoomed, device pixel (x, y) shows raster pixel (x / zoom,
    // y / zoom). Only the exposed parts are copied, widened to whole raster
    // pixels.
    const qreal ratio = devicePixelRatioF();
    const qreal scale = zoom_ / ratio; // logical pixels a raster pixel
    QImage raster = RasterImage(canvas_);
    QPainter painter(this);
    // Beyond the raster while a resize settles: white, under the image's
    // part of any logical pixel the raster covers only in part.
    const QRect covered(0, 0, static_cast<int>(raster.width() * scale),
                        static_cast<int>(raster.height() * scale));
    for (const QRect& beyond : event->region() - covered) {
        painter.fillRect(beyond, Qt::white);
    }
    const bool wholeRatio = ratio == std::floor(ratio);
    for (const QRectF exposed : event->region()) {
        const QRect pixels =
            QRectF(exposed.topLeft() / scale, exposed.size() / scale).toAlignedRect() &
            raster.rect();
        if (!pixels.isEmpty()) {
            // Clipped to one rectangle, the copy takes the toolkit's plain
            // path; under the whole region it would go span by span. At a
            // fractional ratio the rectangle's device pixels might round
            // otherwise than the region's, so there the region clips.
            if (wholeRatio) {
                painter.setClipRect(exposed);
            }
            painter.drawImage(
                QRectF(QPointF(pixels.topLeft()) * scale, QSizeF(pixels.size()) * scale), raster,
                pixels);
        }
    }
    painter.setClipping(false);
    if (keyboard_) {
        // Over the raster, in a color no figure uses.
        const QPointF at = (QPointF(crosshair_) + QPointF(0.5, 0.5)) * scale;
        painter.setPen(QPen(QColor(255, 0, 255), 1 / ratio));
        painter.drawLine(at - QPointF(CrosshairArm, 0), at - QPointF(2, 0));
        painter.drawLine(at + QPointF(2, 0), at + QPointF(CrosshairArm, 0));
        painter.drawLine(at - QPointF(0, CrosshairArm), at - QPointF(0, 2));
        painter.drawLine(at + QPointF(0, 2), at + QPointF(0, CrosshairArm));
    }
}

QRect CanvasView::CrosshairRect() const {
    const QPoint at =
        ((QPointF(crosshair_) + QPointF(0.5, 0.5)) * zoom_ / devicePixelRatioF()).toPoint();
    return QRect(at - QPoint(CrosshairArm + 2, CrosshairArm + 2),
                 QSize(2 * CrosshairArm + 5, 2 * CrosshairArm + 5));
}

void CanvasView::ToggleKeyboard() {
    if (keyboard_) {
        ReleaseHeld(QGuiApplication::keyboardModifiers());
        GiveBackKeyboard();
        return;
    }
    keyboardOwner_ = QApplication::focusWidget();
    const QPoint pointer = PointerPosition();
    const QSize shown = ShownSize();
    const QPoint centre(shown.width() / 2, shown.height() / 2);
    crosshair_ = pointer.x() >= 0 && pointer.y() >= 0 && pointer.x() < shown.width() &&
                         pointer.y() < shown.height()
                     ? pointer
                     : centre;
    keyboard_ = true;
    setFocus(Qt::ShortcutFocusReason); // off the tab order, which stays the panel's
    update(CrosshairRect());
}

void CanvasView::GiveBackKeyboard() {
    keyboard_ = false;
    update(CrosshairRect());
    if (keyboardOwner_ && keyboardOwner_ != this) {
        keyboardOwner_->setFocus(Qt::ShortcutFocusReason);
    } else {
        clearFocus();
    }
    keyboardOwner_ = nullptr;
}

void CanvasView::ReleaseHeld(Qt::KeyboardModifiers modifiers) {
    if (held_) {
        held_ = false;
        handlers_.release(Qt::LeftButton, modifiers, crosshair_.x(), crosshair_.y());
    }
}

void CanvasView::MoveCrosshair(int dx, int dy, Qt::KeyboardModifiers modifiers) {
    // Within what shows of the drawing area, where the mouse's moves come from.
    const QSize shown = ShownSize();
    const QPoint to(std::clamp(crosshair_.x() + dx, 0, std::max(shown.width() - 1, 0)),
                    std::clamp(crosshair_.y() + dy, 0, std::max(shown.height() - 1, 0)));
    if (to == crosshair_) {
        return;
    }
    update(CrosshairRect());
    crosshair_ = to;
    update(CrosshairRect());
    handlers_.move(held_ ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton, modifiers, to.x(),
                   to.y());
}

void CanvasView::keyPressEvent(QKeyEvent* event) {
    if (!keyboard_) {
        QWidget::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int step = modifiers.testFlag(Qt::ShiftModifier) ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        return MoveCrosshair(-step, 0, modifiers);
    case Qt::Key_Right:
        return MoveCrosshair(step, 0, modifiers);
    case Qt::Key_Up:
        return MoveCrosshair(0, -step, modifiers);
    case Qt::Key_Down:
        return MoveCrosshair(0, step, modifiers);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!held_) {
            handlers_.press(Qt::LeftButton, modifiers, crosshair_.x(), crosshair_.y());
            handlers_.release(Qt::LeftButton, modifiers, crosshair_.x(), crosshair_.y());
        }
        return;
    case Qt::Key_Space:
        if (held_) {
            return ReleaseHeld(modifiers);
        }
        held_ = true;
        return handlers_.press(Qt::LeftButton, modifiers, crosshair_.x(), crosshair_.y());
    case Qt::Key_Escape:
        ReleaseHeld(modifiers);
        return GiveBackKeyboard();
    default:
        QWidget::keyPressEvent(event);
    }
}

void CanvasView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Whatever takes the keyboard, a box or a click elsewhere, ends what
    // it held, as a lost release of the mouse ends.
    if (keyboard_) {
        ReleaseHeld(QGuiApplication::keyboardModifiers());
        keyboard_ = false;
        keyboardOwner_ = nullptr;
        update(CrosshairRect());
    }
}

void CanvasView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update(TakeChanges()); // what the open frame gathered, if any
    const auto fit = [this] {
        FitCanvas(); // with no memory for it, the raster stays as it was
        // The raster keeps its pixels where they were, which the view shows
        // already; the resize repaints what it uncovers.
        canvas_.TakeDirtyRegion(dirty_);
        handlers_.resized();
    };
    if (fitting_) {
        // The window system goes on resizing while the box of a failed fit
        // is up, and each of those resizes may fail too: that box tells of
        // them all.
        try {
            fit();
        } catch (const std::bad_alloc&) {
        }
        return;
    }
    fitting_ = true;
    RunWindowEvent(fit); // a failure shows "Out of memory."
    fitting_ = false;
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
    return FigurePixel(DevicePixelUnder(local, devicePixelRatioF()));
}

QPoint CanvasView::PointerPosition() const {
    return FigurePixel(DevicePixelUnder(mapFromGlobal(QCursor::pos()), devicePixelRatioF()));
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
