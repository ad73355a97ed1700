// How much of a random run was spent where the limits lie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/random_events/Checks.h"
#include "tests/support/random_events/Events.h"

// Printed after a run, so that a generator that no longer reaches the
// limits shows.
struct RunStatistics {
    std::size_t events = 0;
    std::size_t grabs = 0;
    std::size_t atLeast100 = 0; // events played with 100 points or more
    std::size_t atLeast172 = 0;
    std::size_t expensiveAtLeast171 = 0; // curve and discriminant commands there
    std::size_t timesFull = 0;           // times the table reached 200 points
    std::int32_t peak = 0;
    std::map<std::string, std::size_t> errors;
    // The drawing record's largest size in each block of events: a record
    // bounded by what shows stays on a plateau however long the run.
    static constexpr std::size_t EventsABlock = 100'000;
    std::vector<std::size_t> recordPeakBytes;

    void Count(const RandomEvent& event, const TableState& before, const TableState& after,
               const EventOutcome& outcome, std::size_t recordBytes);
    void Print() const;
};
