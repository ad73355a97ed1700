#include "output/HeldSignals.h"

#include <atomic>

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

// One bit for each of Signals that has arrived; lock-free, so the handler
// may set it.
std::atomic<unsigned> arrived{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);

extern "C" void RecordSignal(int signal) {
    for (unsigned i = 0; i < std::size(Signals); ++i) {
        if (Signals[i] == signal) {
            arrived.fetch_or(1u << i);
        }
    }
}

std::mutex& Holders() {
    static std::mutex holders;
    return holders;
}

bool IsDefault(const struct sigaction& action) {
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_DFL;
}

bool IsIgnored(const struct sigaction& action) {
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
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
                   !IsIgnored(previous_[i]) && ::sigaction(Signals[i], &record, nullptr) == 0;
    }
}

HeldSignals::~HeldSignals() {
    for (int i = 0; i < Count; ++i) {
        if (held_[i]) {
            ::sigaction(Signals[i], &previous_[i], nullptr);
        }
    }
    // To the program's own actions, its handlers first: a default action
    // ends the process here, unless this thread blocks the signal, which
    // then waits for it as it would have.
    const unsigned signals = arrived.exchange(0);
    for (const bool ending : {false, true}) {
        for (int i = 0; i < Count; ++i) {
            if ((signals & (1u << i)) && IsDefault(previous_[i]) == ending) {
                ::raise(Signals[i]);
            }
        }
    }
}

int HeldSignals::EndingSignal() const {
    const unsigned signals = arrived;
    for (int i = 0; i < Count; ++i) {
        if ((signals & (1u << i)) && held_[i] && IsDefault(previous_[i])) {
            return Signals[i];
        }
    }
    return 0;
}
