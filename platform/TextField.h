#pragma once

#include <string>

// A single-line text field as the handlers see it. Writing the text it
// already holds does nothing at all; writing a different text replaces it
// and raises the field's change event at once, so the change handler runs
// nested inside the write and has finished before the write returns.
class TextField {
public:
    virtual ~TextField() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};
