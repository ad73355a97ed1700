/*
 * Holds one process-wide error box, which writes to standard error until SetErrorBox swaps it.
 */
#include "platform/ErrorReporting.h"

#include <cstdio>
#include <utility>

namespace {

ErrorBox& CurrentErrorBox() {
    static ErrorBox box = [](const std::string& message) {
        std::fprintf(stderr, "%s\n", message.c_str());
    };
    return box;
}

} // namespace

ErrorBox SetErrorBox(ErrorBox box) {
    return std::exchange(CurrentErrorBox(), std::move(box));
}

void ShowErrorMessage(const std::string& message) {
    // An empty box drops the message.
    if (CurrentErrorBox()) {
        CurrentErrorBox()(message);
    }
}
