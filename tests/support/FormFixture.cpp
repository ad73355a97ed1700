// The real window for the widget tests and the user actions on it.
#include "tests/support/FormFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "platform/ErrorReporting.h"
#include "tests/support/PixelPicture.h"

QStringList TabOrder() {
    QStringList names;
    for (const PanelControl* control : PanelControlsInTabOrder()) {
        names << control->objectName;
    }
    return names;
}

// The global Form1 points at this window so code that reaches through it sees it. Processing
// events lets showing and activation take effect before the test starts.
void FormFixture::SetUp() {
    ResetControlPointTable();
    SetErrorBox([this](const std::string& message) { errors.push_back(message); });
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->show();
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
}

void FormFixture::TearDown() {
    // Form1 is cleared before the window is destroyed, so the global never points at a freed
    // window.
    Form1 = nullptr;
    form.reset();
    SetErrorBox(nullptr);
}

void FormFixture::SendMouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button,
                            Qt::MouseButtons held) {
    // The global position is derived from the local one. sendEvent delivers the event at once, so
    // the handler has run when this returns.
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QWidget* FormFixture::DrawingArea() const {
    return form->findChild<QWidget*>("DrawingArea");
}

void FormFixture::Press(int x, int y, Qt::MouseButton button) {
    // A press reports its button as held.
    SendMouse(DrawingArea(), QEvent::MouseButtonPress, QPointF(x, y), button, button);
}

void FormFixture::Release(int x, int y, Qt::MouseButton button) {
    // After a release no button is held any more.
    SendMouse(DrawingArea(), QEvent::MouseButtonRelease, QPointF(x, y), button, Qt::NoButton);
}

void FormFixture::Move(int x, int y, Qt::MouseButtons held) {
    // No button changes on a move; held tells a drag from a plain move.
    SendMouse(DrawingArea(), QEvent::MouseMove, QPointF(x, y), Qt::NoButton, held);
}

void FormFixture::Click(int x, int y, Qt::MouseButton button) {
    Press(x, y, button);
    Release(x, y, button);
}

void FormFixture::DoubleClickPress(int x, int y) {
    // Only the double-click event is sent, with no press before it or release after it.
    SendMouse(DrawingArea(), QEvent::MouseButtonDblClick, QPointF(x, y), Qt::LeftButton,
              Qt::LeftButton);
}

void FormFixture::ClickButton(const char* objectName) {
    auto* button = form->findChild<QPushButton*>(objectName);
    // ASSERT_NE returns from this function on a missing button, before click is reached.
    ASSERT_NE(button, nullptr) << objectName;
    button->click();
}

void FormFixture::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    // With nothing focused the keystroke goes to the window.
    QTest::keyClick(focus ? focus : form.get(), key, modifiers);
}

void FormFixture::TypeIntoField(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // The keystroke goes straight to the field, whatever has the focus.
    QApplication::sendEvent(form->editdiscrim, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(form->editdiscrim, &release);
}

QString FormFixture::FocusName() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

::testing::AssertionResult FormFixture::ShowsCanvas(const QImage& image) const {
    const TCanvas& canvas = form->Canvas;
    // Sizes are checked first, so the pixel loop stays within both the image and the canvas.
    if (image.width() != canvas.Width() || image.height() != canvas.Height()) {
        return ::testing::AssertionFailure()
               << "image " << image.width() << " x " << image.height() << ", canvas "
               << canvas.Width() << " x " << canvas.Height();
    }
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // The image pixel is turned into a TColor before the comparison; only the first
            // mismatch is reported.
            const TColor seen = FromRasterPixel(image.pixel(x, y));
            if (seen != canvas.Pixel(x, y)) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is '" << PixelChar(seen)
                       << "' in the image, '" << PixelChar(canvas.Pixel(x, y)) << "' on the canvas";
            }
        }
    }
    return ::testing::AssertionSuccess();
}
