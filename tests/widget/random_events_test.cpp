// A long seeded random sequence of presses, moves, releases, panel buttons
// and edits of the index field through the real window, with the table's
// rules checked after every event. A failure is shrunk to a short sequence
// from a fresh window and printed as a list of events.
//
// MAROVEL_RANDOM_SEED and MAROVEL_RANDOM_EVENTS choose the seed and the
// length; the first n events of a seed are the same for any length, so a
// prefix is replayed by asking for n events.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/random_events/Events.h"
#include "tests/support/random_events/Generator.h"
#include "tests/support/random_events/Player.h"
#include "tests/support/random_events/Statistics.h"

namespace {

constexpr std::uint64_t DefaultSeed = 271828;
constexpr std::uint64_t DefaultEvents = 200000;
constexpr std::size_t ShrinkEventsToPlay = 2000000; // about a minute, more under sanitizers
constexpr std::size_t ListedEventsAtMost = 400;

std::optional<std::uint64_t> FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 0);
    if (*end != '\0' || *text == '-') {
        return std::nullopt;
    }
    return value;
}

using RandomEventsTest = EventPlayer;

TEST_F(RandomEventsTest, EverySequenceKeepsTheTableRules) {
    const std::optional<std::uint64_t> seed = FromEnvironment("MAROVEL_RANDOM_SEED", DefaultSeed);
    const std::optional<std::uint64_t> count =
        FromEnvironment("MAROVEL_RANDOM_EVENTS", DefaultEvents);
    ASSERT_TRUE(seed) << "MAROVEL_RANDOM_SEED is not a number";
    ASSERT_TRUE(count) << "MAROVEL_RANDOM_EVENTS is not a number";
    std::printf("Seed %llu, %llu events. Replay: %s\n", static_cast<unsigned long long>(*seed),
                static_cast<unsigned long long>(*count), ReplayCommand(*seed, *count).c_str());
    std::fflush(stdout);

    const std::vector<RandomEvent> events = GenerateRandomEvents(*seed, *count);
    RunStatistics statistics;
    std::optional<Failure> failure;
    {
        const DeathReport deathReport(*seed, events);
        failure = Play(events, &statistics);
    }
    statistics.Print();
    if (!failure) {
        return;
    }

    const std::vector<RandomEvent> shortest = ShrinkFailure(events, *failure, ShrinkEventsToPlay);
    const std::optional<Failure> replayed = Play(shortest);
    std::ostringstream outcome;
    if (replayed) {
        outcome << "It breaks \"" << replayed->violation.check << "\" at event #"
                << replayed->length << ": " << replayed->violation.detail;
    } else {
        outcome << "Played on a fresh window it breaks no rule: some state outlives the window.";
    }
    ADD_FAILURE() << "The rule \"" << failure->violation.check << "\" broke at event #"
                  << failure->length << " of seed " << *seed << ": " << failure->violation.detail
                  << "\nReplay: " << ReplayCommand(*seed, failure->length)
                  << "\nShortest sequence found (" << shortest.size()
                  << " events, from a fresh window):\n"
                  << Listed(shortest, ListedEventsAtMost) << outcome.str();
}

} // namespace
