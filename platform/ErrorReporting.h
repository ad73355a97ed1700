#pragma once

#include <exception>
#include <functional>
#include <new>
#include <string>

#include "platform/Errors.h"

// Where the message of an error that ended a handler goes. The program
// installs a message box; tests install a recorder.
using ErrorBox = std::function<void(const std::string& message)>;

// Returns the box it replaces, to put back.
ErrorBox SetErrorBox(ErrorBox box);
void ShowErrorMessage(const std::string& message);

// Runs one event handler to its end or to its first arithmetic error, the
// figure's own errors: such an error ends the handler where it was raised,
// nothing it did is undone, and its message is shown. Any other exception
// (out of memory, say) is no error of the figure's and leaves this function
// as it came, for the caller to stop the work it is part of.
template <class Handler> void RunHandler(Handler&& handler) {
    try {
        handler();
    } catch (const EMathError& error) {
        ShowErrorMessage(error.Message());
    }
}

// What the window shows when memory runs out in an event.
inline constexpr const char* OutOfMemoryMessage = "Out of memory.";

// Runs one event of the window, whose commands run inside RunHandler: an
// exception that is none of the figure's errors ends the event too and is
// shown in the same way, so that none reaches the event loop and the window
// goes on with the next event.
template <class Event> void RunWindowEvent(Event&& event) noexcept {
    try {
        event();
    } catch (const std::bad_alloc&) {
        ShowErrorMessage(OutOfMemoryMessage);
    } catch (const Exception& error) {
        ShowErrorMessage(error.Message());
    } catch (const std::exception& error) {
        ShowErrorMessage(error.what());
    }
}
