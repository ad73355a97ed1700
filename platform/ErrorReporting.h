#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/Errors.h"

// Where the message of an error that ended a handler goes. The program
// installs a message box; tests install a recorder.
using ErrorBox = std::function<void(const std::string& message)>;

void SetErrorBox(ErrorBox box);
void ShowErrorMessage(const std::string& message);

// Runs one event handler to its end or to its first error. An error ends the
// handler where it was raised, nothing it did is undone, and its message is
// shown; no exception ever leaves this function.
template <class Handler> void RunHandler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const Exception& error) {
        ShowErrorMessage(error.Message());
    } catch (const std::exception& error) {
        ShowErrorMessage(error.what());
    }
}
