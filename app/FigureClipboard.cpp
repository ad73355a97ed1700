#include "app/FigureClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

#include "app/RasterImage.h"

namespace {

// A line edit claims the copy key whether or not it has a selection; this
// lets it claim the key only while it has selected text to copy.
class CopyKeyWithoutSelection : public QObject {
public:
    explicit CopyKeyWithoutSelection(QLineEdit& field) : QObject(&field), field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && !field_.hasSelectedText() &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            event->ignore(); // not overridden: the window's copy key gets it
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit& field_;
};

} // namespace

void CopyFigureToClipboard(const TCanvas& canvas) {
    // A copy: the clipboard keeps the picture after the canvas draws on.
    QGuiApplication::clipboard()->setImage(RasterImage(canvas).copy());
}

void BindFigureCopy(QWidget& window, QLineEdit& field, const TCanvas& canvas) {
    auto* shortcut = new QShortcut(QKeySequence::Copy, &window);
    QObject::connect(shortcut, &QShortcut::activated, &window,
                     [&canvas] { CopyFigureToClipboard(canvas); });
    field.installEventFilter(new CopyKeyWithoutSelection(field));
}
