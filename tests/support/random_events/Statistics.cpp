// How much of a random run was spent where the limits lie.
#include "tests/support/random_events/Statistics.h"

#include <algorithm>
#include <cstdio>

void RunStatistics::Count(const RandomEvent& event, const TableState& before,
                          const TableState& after, const EventOutcome& outcome,
                          std::size_t recordBytes) {
    // Count runs once per event. A new block entry opens at events 0, 100000, 200000 and so on,
    // before `events` is incremented. So each block's peak starts at zero, and recordPeakBytes
    // already has an entry when back() is read on the first call.
    if (events % EventsABlock == 0) {
        recordPeakBytes.push_back(0);
    }
    recordPeakBytes.back() = std::max(recordPeakBytes.back(), recordBytes);
    ++events;
    // The bool adds 0 or 1, so only an event that took the table from nothing grabbed to something
    // grabbed counts as a grab.
    grabs += before.nothingGrabbed && !after.nothingGrabbed;
    // Both point thresholds are judged on the table as it stood before the event was played.
    atLeast100 += before.pointCount >= 100;
    atLeast172 += before.pointCount >= 172;
    const bool expensive =
        event.kind == RandomEvent::Click && (event.panelButton == PanelButton::BezierCurve ||
                                             event.panelButton == PanelButton::SubCurves ||
                                             event.panelButton == PanelButton::Discriminant);
    expensiveAtLeast171 += expensive && before.pointCount >= 171;
    // Only the step into a full table counts. An event played while the table is already full adds
    // nothing.
    timesFull += before.pointCount < MaxControlPoints && after.pointCount == MaxControlPoints;
    peak = std::max(peak, after.pointCount);
    for (const std::string& message : outcome.errors) {
        ++errors[message];
    }
}

void RunStatistics::Print() const {
    std::printf("Played %zu events: %zu grabs; %zu events at 100 points or more, %zu at 172 or "
                "more; %zu curve or discriminant commands at 171 or more; the table filled "
                "%zu times; peak %d points.\n",
                events, grabs, atLeast100, atLeast172, expensiveAtLeast171, timesFull, peak);
    for (const auto& [message, count] : errors) {
        std::printf("  %zu x \"%s\"\n", count, message.c_str());
    }
    std::printf("The drawing record's peak in each %zu events, in KB:", EventsABlock);
    for (const std::size_t bytes : recordPeakBytes) {
        // Integer division rounds down, so a block whose peak stayed under 1024 bytes prints 0.
        std::printf(" %zu", bytes / 1024);
    }
    std::printf("\n");
}
