#include "app/TextLengthLimit.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>
#include <limits>
#include <optional>

namespace {

// Refuses, after the fact, every change that leaves the text too long: the
// line edit then undoes it whole.
class LengthValidator : public QValidator {
public:
    LengthValidator(qsizetype longest, QObject* parent) : QValidator(parent), longest_(longest) {}
    State validate(QString& input, int&) const override {
        return input.size() <= longest_ ? Acceptable : Invalid;
    }

private:
    qsizetype longest_;
};

// The text a paste or a drop is about to insert, if the event is one.
std::optional<QString> IncomingText(const QEvent& event) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    switch (event.type()) {
    case QEvent::KeyPress:
        if (static_cast<const QKeyEvent&>(event).matches(QKeySequence::Paste)) {
            return clipboard.text();
        }
        break;
    case QEvent::MouseButtonRelease: // the middle button pastes the selection
        if (static_cast<const QMouseEvent&>(event).button() == Qt::MiddleButton &&
            clipboard.supportsSelection()) {
            return clipboard.text(QClipboard::Selection);
        }
        break;
    case QEvent::Drop:
        return static_cast<const QDropEvent&>(event).mimeData()->text();
    default:
        break;
    }
    return std::nullopt;
}

// Refuses a paste or a drop that would make the text too long before the
// line edit copies any of it: undoing a long insertion one character at a
// time, as the validator has it done, takes a second or two for ten
// million characters.
class LongInsertionFilter : public QObject {
public:
    LongInsertionFilter(QLineEdit& field, qsizetype longest)
        : QObject(&field), field_(field), longest_(longest) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const std::optional<QString> incoming = IncomingText(*event);
        if (incoming &&
            field_.text().size() - field_.selectedText().size() + incoming->size() > longest_) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit& field_;
    qsizetype longest_;
};

} // namespace

void RefuseTextsLongerThan(QLineEdit& field, int longest) {
    field.setMaxLength(std::numeric_limits<int>::max()); // Qt never cuts a text to fit
    field.setValidator(new LengthValidator(longest, &field));
    field.installEventFilter(new LongInsertionFilter(field, longest));
}
