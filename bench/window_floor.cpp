// The toolkit's floor under the window's cost per mouse move, for make
// bench-window: a bare widget of the window's client size that owns a
// QImage, draws a short line into it at every move and repaints what
// changed in frames of 16 ms, as the drawing area does. When it ends it
// prints the moves it handled, as the program does.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class FloorWidget : public QWidget {
public:
    FloorWidget() : image_(758, 435, QImage::Format_RGB32) {
        // Titled as the window, so that the same helpers find it.
        setWindowTitle(QStringLiteral("Marovel"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_StaticContents);
        setMouseTracking(true);
        image_.fill(Qt::white);
        frame_.setSingleShot(true);
        frame_.setInterval(16);
        connect(&frame_, &QTimer::timeout, this, [this] { EndFrame(); });
        resize(image_.size());
    }

    unsigned long long MovesHandled = 0;

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        ++MovesHandled;
        const QPoint at = event->position().toPoint();
        QPainter painter(&image_);
        painter.drawLine(last_, at);
        Changed(QRect(last_, at).normalized().adjusted(-1, -1, 1, 1));
        last_ = at;
    }

    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& exposed : event->region()) {
            painter.drawImage(exposed.topLeft(), image_, exposed);
        }
    }

private:
    // Shown at once after a quiet frame, else gathered until the frame ends.
    void Changed(const QRect& rect) {
        if (frame_.isActive()) {
            pending_ += rect;
            return;
        }
        update(rect);
        frame_.start();
    }

    void EndFrame() {
        if (pending_.isEmpty()) {
            return;
        }
        update(pending_);
        pending_ = QRegion();
        frame_.start();
    }

    QImage image_;
    QPoint last_;
    QTimer frame_;
    QRegion pending_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    FloorWidget floor;
    floor.move(210, 127);
    floor.show();
    const int status = QApplication::exec();
    std::fprintf(stderr, "moves handled: %llu\n", floor.MovesHandled);
    return status;
}
