// Seeded random sequences of user actions on the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/random_events/Events.h"

// Mostly at a few points, but now and then climbing past 100, 171 and 200
// points with bursts of "Close polygon". The first n events of a seed are
// the same for any count from n on, so a prefix is replayed by asking for
// fewer events.
std::vector<RandomEvent> GenerateRandomEvents(std::uint64_t seed, std::size_t count);
