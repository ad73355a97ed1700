// The rules the table and the index field keep across every event.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "model/ControlPointTable.h"
#include "tests/support/random_events/Events.h"

// The control-point table and the index field as they stand between events.
struct TableState {
    TControlPointTable points;
    std::int32_t pointCount = 0;
    std::int32_t selectedPoint = 0;
    bool nothingGrabbed = true;
    std::int32_t discriminantIndex = 0;
    std::string field;

    static TableState Now(std::string field);
};
std::ostream& operator<<(std::ostream& out, const TableState& state);

// What an event did besides changing the table.
struct EventOutcome {
    std::vector<std::string> errors; // messages the error box received
    bool fieldChanged = false;       // the index field announced a change of its text
};

struct Violation {
    std::string check;  // which rule failed; the same rule must fail while a failure is shrunk
    std::string detail; // the values that broke it
};

// The rules every event must keep, checked against a model of the table
// that follows each event from the state before it. The model is small on
// purpose: where a command's effect depends on its arithmetic (a move that
// an error ends early), it accepts each outcome the rules allow.
class TableChecks {
public:
    // The state of a fresh window, before any event.
    static std::optional<Violation> CheckStart(const TableState& state);

    std::optional<Violation> Check(const RandomEvent& event, const TableState& before,
                                   const TableState& after, const EventOutcome& outcome);

private:
    std::optional<Violation> CheckGrab(const RandomEvent& event, const TableState& before,
                                       const TableState& after);

    std::int32_t countAtGrab_ = 0; // PointCount when the held point was grabbed
};
