#pragma once

#include <csignal>
#include <mutex>

// While one lives, SIGTERM, SIGINT and SIGHUP, where they would end the
// process, are held instead: the first to arrive is recorded, the holder
// can stop what it does and tidy up, and the holder's end restores the
// program's own actions and then ends the process by that signal. A signal
// that the program handles or ignores (the window's toolkit, a shell's
// nohup) is left to the program. One holder at a time in the process.
class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // Whether one of the held signals has arrived.
    bool Arrived() const;

private:
    static constexpr int Count = 3;
    std::unique_lock<std::mutex> only_;
    struct sigaction previous_[Count];
    bool held_[Count];
};
