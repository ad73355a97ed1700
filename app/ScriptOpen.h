#pragma once

#include <functional>
#include <string>

class QWidget;

// A figure script read whole and checked before anything of it plays.
struct ReadScript {
    enum Status { Read = 0, Unreadable = 1, Malformed = 2 } status;
    std::string text;    // when Read
    std::string failure; // otherwise: "cannot read NAME: reason" or "NAME:N: message"
};
ReadScript ReadCheckedScript(const std::string& path);

// Binds Ctrl+O of `window` to a dialog for a figure script. Once one is
// chosen, read and checked, and the user has agreed to lose what
// `unsaved()` says was not saved, `open(text)` plays it; a script
// that cannot be read or is malformed is refused in a box, nothing played.
// `canOpen()` says whether the window can take a script now.
void BindScriptOpen(QWidget& window, std::function<bool()> canOpen, std::function<bool()> unsaved,
                    std::function<void(const std::string& text)> open);
