// Shrinking a failing event sequence to a short one that fails the same way.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "tests/support/random_events/Events.h"

// Plays the events on a fresh window and table and tells whether the rule
// that broke breaks again.
using FailsAgain = std::function<bool(const std::vector<RandomEvent>&)>;

// Given that the first `failingLength` events fail: the shortest failing
// prefix, then with the events dropped that it fails without, as far as
// `eventsToPlay` events played allow. A prefix that does not fail again
// from a fresh window is returned as it is.
std::vector<RandomEvent> Shrink(const std::vector<RandomEvent>& events, std::size_t failingLength,
                                const FailsAgain& fails, std::size_t eventsToPlay);
