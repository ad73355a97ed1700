/*
 * Runs presenter mode by filtering key events application-wide and turning the navigation keys
 * into GoTo calls over the held script lines. Going forward plays only the new lines with errors
 * printed; going back restarts the form and replays the shorter prefix quietly. The title shows
 * the script name and progress after each step, and Stop, effective once, removes the filter and
 * restores the plain title.
 */
#include "app/Presenter.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <span>
#include <utility>

#include "app/Taula3.h"

Presenter::Presenter(TForm1& form, const QString& path, std::vector<FigureAction> lines)
    : QObject(&form), form_(form), name_(QFileInfo(path).fileName()), lines_(std::move(lines)) {
    form_.StartAfresh();
    qApp->installEventFilter(this);
    ShowTitle();
}

Presenter::~Presenter() {
    Stop();
}

void Presenter::Stop() {
    // exchange makes a second Stop, such as the destructor's after Escape, do nothing.
    if (std::exchange(stopped_, true)) {
        return;
    }
    qApp->removeEventFilter(this);
    form_.setWindowTitle(QStringLiteral("Marovel"));
}

void Presenter::GoTo(std::size_t played) {
    // Clamped, so Right on the last line or End stays at lines_.size().
    played = std::min(played, lines_.size());
    if (played < played_) {
        // If the form refuses to restart, nothing is replayed and played_ keeps its old value.
        if (!form_.StartAfresh()) {
            return;
        }
        form_.PlayLines(std::span(lines_).first(played), TForm1::Quietly);
    } else {
        form_.PlayLines(std::span(lines_).subspan(played_, played - played_),
                        TForm1::PrintingErrors);
    }
    played_ = played;
    ShowTitle();
}

void Presenter::ShowTitle() {
    form_.setWindowTitle(
        QStringLiteral("Marovel \u2014 %1 %2/%3").arg(name_).arg(played_).arg(lines_.size()));
}

bool Presenter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The window's own keys, not a dialog's, nor the drawing area's while it
    // has the keyboard.
    if (!widget || widget->window() != &form_ || QApplication::activeModalWidget() ||
        form_.DrawingAreaHasKeyboard() || key->modifiers() != Qt::NoModifier) {
        return false;
    }
    const int code = key->key();
    if (code != Qt::Key_Space && code != Qt::Key_Right && code != Qt::Key_Left &&
        code != Qt::Key_Home && code != Qt::Key_End && code != Qt::Key_Escape) {
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // the key comes as a key press, here
        return true;
    }
    switch (code) {
    case Qt::Key_Space:
    case Qt::Key_Right:
        GoTo(played_ + 1);
        break;
    case Qt::Key_Left:
        if (played_ > 0) {
            GoTo(played_ - 1);
        }
        break;
    case Qt::Key_Home:
        GoTo(0);
        break;
    case Qt::Key_End:
        GoTo(lines_.size());
        break;
    default:
        form_.EndPresenting(); // destroys this
        break;
    }
    return true;
}
