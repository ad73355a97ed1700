// Plays event sequences through the real window, a fresh one for every
// sequence, with the table's rules checked after each event; and the report
// of a process that dies inside an event.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/FormFixture.h"
#include "tests/support/random_events/Checks.h"
#include "tests/support/random_events/Events.h"
#include "tests/support/random_events/Statistics.h"

struct Failure {
    std::size_t length; // events played up to and including the failing one
    Violation violation;
};

// The command that plays the first `events` events of `seed` again.
std::string ReplayCommand(std::uint64_t seed, std::size_t events);

// While it lives, a process that dies in one of `events` as the player plays
// them (a sanitizer's report, a terminate), where no check gets to run,
// first names that event and the command that replays up to it.
class DeathReport {
public:
    DeathReport(std::uint64_t seed, const std::vector<RandomEvent>& events);
    ~DeathReport();
    DeathReport(const DeathReport&) = delete;
    DeathReport& operator=(const DeathReport&) = delete;

private:
    std::terminate_handler previous_;
};

class EventPlayer : public FormFixture {
protected:
    // Plays the events on a fresh window and table, checking every rule
    // after each; the first broken rule ends the run.
    std::optional<Failure> Play(const std::vector<RandomEvent>& events,
                                RunStatistics* statistics = nullptr);

    // The shortest sequence found that breaks the same rule, from a fresh
    // window, within `eventsToPlay` events played.
    std::vector<RandomEvent> ShrinkFailure(const std::vector<RandomEvent>& events,
                                           const Failure& failure, std::size_t eventsToPlay);

private:
    void Restart();
    TableState State() const;
    // Plays one event; what escapes it, if anything.
    std::optional<std::string> PlayEscaping(const RandomEvent& event);
    void PlayOne(const RandomEvent& event);

    int fieldChanges_ = 0;
};
