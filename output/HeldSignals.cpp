#include "output/HeldSignals.h"

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t arrived = 0;

extern "C" void RecordSignal(int signal) {
    if (arrived == 0) {
        arrived = signal;
    }
}

std::mutex& Holders() {
    static std::mutex holders;
    return holders;
}

} // namespace

HeldSignals::HeldSignals() : only_(Holders()), previous_{}, held_{} {
    struct sigaction record = {};
    record.sa_handler = RecordSignal;
    record.sa_flags = SA_RESTART; // a held signal interrupts no call
    sigemptyset(&record.sa_mask);
    for (const int signal : Signals) {
        sigaddset(&record.sa_mask, signal);
    }
    arrived = 0;
    for (int i = 0; i < Count; ++i) {
        held_[i] = ::sigaction(Signals[i], nullptr, &previous_[i]) == 0 &&
                   previous_[i].sa_handler == SIG_DFL && !(previous_[i].sa_flags & SA_SIGINFO) &&
                   ::sigaction(Signals[i], &record, nullptr) == 0;
    }
}

HeldSignals::~HeldSignals() {
    for (int i = 0; i < Count; ++i) {
        if (held_[i]) {
            ::sigaction(Signals[i], &previous_[i], nullptr);
        }
    }
    const int signal = arrived;
    arrived = 0;
    if (signal != 0) {
        // The default action again: the process ends here, unless this
        // thread blocks the signal, which then waits for it as it would have.
        ::raise(signal);
    }
}

bool HeldSignals::Arrived() const {
    return arrived != 0;
}
