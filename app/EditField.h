#pragma once

#include <QLineEdit>

#include "platform/TextField.h"

// The index field as the handlers see it: a write of the same text does
// nothing; a different text raises the change event inside the write (the
// line edit's textChanged is emitted synchronously).
class EditField : public TextField {
public:
    explicit EditField(QLineEdit& edit) : edit_(edit) {}
    std::string Text() const override { return edit_.text().toStdString(); }
    void SetText(const std::string& text) override {
        const QString replacement = QString::fromStdString(text);
        if (replacement != edit_.text()) {
            edit_.setText(replacement);
        }
    }

private:
    QLineEdit& edit_;
};
