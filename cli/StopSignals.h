#pragma once

#include <csignal>
#include <iterator>

// "marovel-figure: interrupted, nothing written\n" and its like for SIGTERM
// and SIGHUP; safe in a signal handler.
const char* StopMessage(int signal);

// While one lives, SIGINT, SIGTERM and SIGHUP end the process at once, as
// they would anyway, but first clear the progress line and say on standard
// error that nothing was written. Nothing is written while one lives: the
// figure is saved after, with each signal's disposition as it was before
// (a signal ignored when the program started stays ignored throughout).
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether a progress line is on the terminal, for the handler to clear.
    static void SetProgressShown(bool shown);

private:
    static constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction before_[std::size(Signals)]{};
    bool installed_[std::size(Signals)] = {};
};
