// Shrinking a failing event sequence: a shorter prefix, then fewer events.
#include "tests/support/random_events/Shrink.h"

#include <algorithm>

namespace {

std::vector<RandomEvent> Prefix(const std::vector<RandomEvent>& events, std::size_t length) {
    return {events.begin(), events.begin() + static_cast<std::ptrdiff_t>(length)};
}

// The shortest prefix that fails, by bisection on its length. A prefix that
// fails stays failing when it grows, as long as playing the events is
// deterministic.
std::size_t ShortestFailingPrefix(const std::vector<RandomEvent>& events, std::size_t failingLength,
                                  const FailsAgain& fails) {
    std::size_t passing = 0; // the empty prefix breaks no rule
    std::size_t failing = failingLength;
    while (failing - passing > 1) {
        const std::size_t middle = passing + (failing - passing) / 2;
        if (fails(Prefix(events, middle))) {
            failing = middle;
        } else {
            passing = middle;
        }
    }
    return failing;
}

// Drops chunks of events, halving the chunk down to single events, while
// the rest still fails; the plays together take at most `eventsToPlay`
// events, so that a long sequence is shrunk as far as time allows.
std::vector<RandomEvent> DropNeedlessEvents(std::vector<RandomEvent> events,
                                            const FailsAgain& fails, std::size_t eventsToPlay) {
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start < events.size();) {
            const std::size_t end = std::min(start + chunk, events.size());
            std::vector<RandomEvent> fewer = Prefix(events, start);
            fewer.insert(fewer.end(), events.begin() + static_cast<std::ptrdiff_t>(end),
                         events.end());
            if (fewer.size() > eventsToPlay) {
                return events;
            }
            eventsToPlay -= fewer.size();
            if (!fewer.empty() && fails(fewer)) {
                events = std::move(fewer);
            } else {
                start = end;
            }
        }
    }
    return events;
}

} // namespace

std::vector<RandomEvent> Shrink(const std::vector<RandomEvent>& events, std::size_t failingLength,
                                const FailsAgain& fails, std::size_t eventsToPlay) {
    std::vector<RandomEvent> prefix =
        Prefix(events, ShortestFailingPrefix(events, failingLength, fails));
    if (!fails(prefix)) {
        return prefix;
    }
    return DropNeedlessEvents(std::move(prefix), fails, eventsToPlay);
}
