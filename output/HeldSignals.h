#pragma once

#include <csignal>
#include <mutex>

// While one lives, SIGTERM, SIGINT and SIGHUP are held: each that arrives
// is recorded, and the holder's end restores the program's own actions and
// only then delivers it. One whose action is the default ends the process
// there, so the holder stops what it does and tidies up first (EndingSignal);
// one that the program handles (the window's toolkit, a progress line) is
// handled once the holder is done; one that it ignores is left alone. One
// holder at a time in the process.
class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // The signal that has arrived and will end the process, or 0.
    int EndingSignal() const;

private:
    static constexpr int Count = 3;
    std::unique_lock<std::mutex> only_;
    struct sigaction previous_[Count];
    bool held_[Count];
};
