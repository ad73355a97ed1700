#include "cli/StopSignals.h"

#include <unistd.h>

#include <cstring>

namespace {

volatile std::sig_atomic_t progressShown = 0;

// Only what is safe in a signal handler: write, strlen, raise.
extern "C" void StopNow(int signal) {
    if (progressShown) {
        constexpr char clear[] = "\r\033[K";
        [[maybe_unused]] const ssize_t cleared = write(STDERR_FILENO, clear, sizeof clear - 1);
    }
    const char* const message = StopMessage(signal);
    [[maybe_unused]] const ssize_t said = write(STDERR_FILENO, message, std::strlen(message));
    // The disposition is the default again (SA_RESETHAND): the signal, held
    // until this returns, then ends the process as it would have.
    raise(signal);
}

} // namespace

const char* StopMessage(int signal) {
    return signal == SIGINT    ? "marovel-figure: interrupted, nothing written\n"
           : signal == SIGTERM ? "marovel-figure: terminated, nothing written\n"
                               : "marovel-figure: hung up, nothing written\n";
}

StopSignals::StopSignals() {
    struct sigaction stop {};
    stop.sa_handler = StopNow;
    stop.sa_flags = SA_RESETHAND;
    sigemptyset(&stop.sa_mask); // one message even when several signals come
    for (const int signal : Signals) {
        sigaddset(&stop.sa_mask, signal);
    }
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        if (sigaction(Signals[i], nullptr, &before_[i]) == 0 && before_[i].sa_handler != SIG_IGN) {
            installed_[i] = sigaction(Signals[i], &stop, nullptr) == 0;
        }
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        if (installed_[i]) {
            sigaction(Signals[i], &before_[i], nullptr);
        }
    }
}

void StopSignals::SetProgressShown(bool shown) {
    progressShown = shown;
}
