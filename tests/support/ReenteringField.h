// A text field that runs the index field's change handler inside its own writes.
#pragma once

#include <string>

#include "analysis/DiscriminantIndexField.h"
#include "platform/TextField.h"

// A field with the edit control's write semantics: a write of a different
// text raises the change event at once, so the change handler runs nested
// inside the write. Subclasses watch the writes and wrap each run.
class ReenteringField : public TextField {
public:
    std::string Text() const override { return text_; }

    void SetText(const std::string& replacement) override {
        Written(replacement);
        if (replacement != text_) {
            text_ = replacement;
            RaiseChange();
        }
    }

    // The user replaces the whole text in one edit.
    void Edit(const std::string& replacement) {
        text_ = replacement;
        RaiseChange();
    }

protected:
    virtual void Written(const std::string&) {}
    virtual void BeforeRun() {}
    virtual void AfterRun() {}

    std::string text_ = "4";

private:
    void RaiseChange() {
        BeforeRun();
        ApplyDiscriminantIndexText(*this);
        AfterRun();
    }
};
