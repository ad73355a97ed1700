// The rules the table and the index field keep across every event.
#include "tests/support/random_events/Checks.h"

#include <ostream>
#include <sstream>

#include "editing/PointGrab.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"

// The arguments fill TableState's members in declaration order: the control points, the point
// count, the selected point, the grab flag, the index, and the field text that the caller read.
TableState TableState::Now(std::string field) {
    return {ControlPoints,  PointCount,        SelectedPoint,
            NothingGrabbed, DiscriminantIndex, std::move(field)};
}

// The points are left out so that a failure stays one short line; the field is quoted with control
// bytes escaped and long runs counted.
std::ostream& operator<<(std::ostream& out, const TableState& state) {
    return out << "PointCount " << state.pointCount << ", SelectedPoint " << state.selectedPoint
               << ", NothingGrabbed " << (state.nothingGrabbed ? "true" : "false")
               << ", DiscriminantIndex " << state.discriminantIndex << ", field "
               << Quoted(state.field);
}

namespace {

// AnyOne accepts no message or a single one of the allowed messages.
enum class ExpectedError { None, Overflow, AnyOne };

// The fold expression streams every value after the check's name into one detail string, each
// through its own operator<<, so a TableState prints as above.
template <class... Values> Violation Fail(std::string check, const Values&... values) {
    std::ostringstream detail;
    ((detail << values), ...);
    return {std::move(check), detail.str()};
}

bool IsHeld(const TableState& state) {
    return !state.nothingGrabbed;
}

// A move with a point held drags it while a button is down; with none
// down its release was lost, and the move ends the hold instead.
bool IsDrag(const RandomEvent& event, const TableState& before) {
    return event.kind == RandomEvent::Move && IsHeld(before) && event.button != MouseButton::None;
}
bool EndsALostHold(const RandomEvent& event, const TableState& before) {
    return event.kind == RandomEvent::Move && IsHeld(before) && event.button == MouseButton::None;
}

bool IsPress(const RandomEvent& event) {
    return event.kind == RandomEvent::Press || event.kind == RandomEvent::DoubleClickPress;
}

bool IsFieldEdit(const RandomEvent& event) {
    return event.kind == RandomEvent::SetFieldText || event.kind == RandomEvent::TypeIntoField ||
           event.kind == RandomEvent::BackspaceInField;
}

bool Clicked(const RandomEvent& event, PanelButton button) {
    return event.kind == RandomEvent::Click && event.panelButton == button;
}

// Only the state after the event is bounded, and the limit for both fields is MaxControlPoints.
std::optional<Violation> CheckLimits(const TableState& after) {
    if (after.pointCount < 0 || after.pointCount > MaxControlPoints) {
        return Fail("PointCount stays in 0.." + std::to_string(MaxControlPoints), after);
    }
    if (after.selectedPoint < 0 || after.selectedPoint > MaxControlPoints) {
        return Fail("SelectedPoint stays in 0.." + std::to_string(MaxControlPoints), after);
    }
    return std::nullopt;
}

// The curves of 172 points and more, and their halves of 173, overflow
// at their first evaluation; below that only the discriminant can fail.
ExpectedError ErrorExpected(const RandomEvent& event, const TableState& before) {
    // A Bézier curve click or a drag overflows from 172 points; a SubCurves click overflows from
    // 173. Example: with 172 points before, a BezierCurve click expects the overflow message, but
    // a SubCurves click expects none.
    constexpr std::int32_t firstOverflowingCurve = 172;
    if (IsDrag(event, before)) {
        return before.pointCount >= firstOverflowingCurve ? ExpectedError::Overflow
                                                          : ExpectedError::None;
    }
    if (Clicked(event, PanelButton::BezierCurve)) {
        return before.pointCount >= firstOverflowingCurve ? ExpectedError::Overflow
                                                          : ExpectedError::None;
    }
    if (Clicked(event, PanelButton::SubCurves)) {
        return before.pointCount >= firstOverflowingCurve + 1 ? ExpectedError::Overflow
                                                              : ExpectedError::None;
    }
    if (Clicked(event, PanelButton::Discriminant)) {
        return ExpectedError::AnyOne;
    }
    return ExpectedError::None;
}

std::optional<Violation> CheckErrors(const RandomEvent& event, const TableState& before,
                                     const EventOutcome& outcome) {
    // The messages are taken from fresh exception objects, so the check follows whatever text
    // those classes give.
    const std::string messages[] = {EInvalidOp().Message(), EZeroDivide().Message(),
                                    EOverflow().Message()};
    // The checks run in order: every message must be one of the three, there must be at most one,
    // and then it must be what the event and the state before it lead one to expect.
    for (const std::string& message : outcome.errors) {
        if (message != messages[0] && message != messages[1] && message != messages[2]) {
            return Fail("every error shown is one of the three floating-point messages",
                        Quoted(message));
        }
    }
    if (outcome.errors.size() > 1) {
        return Fail("an error ends the handler: one message at most", outcome.errors.size(),
                    " messages, the first ", outcome.errors.front());
    }
    switch (ErrorExpected(event, before)) {
    case ExpectedError::None:
        if (!outcome.errors.empty()) {
            return Fail("only curves of 172 points or more and the discriminant report errors",
                        outcome.errors.front(), "; before: ", before);
        }
        break;
    case ExpectedError::Overflow:
        // An overflow case passes only with exactly one message, and that one the overflow
        // message; no error at all fails as well.
        if (outcome.errors != std::vector<std::string>{EOverflow().Message()}) {
            return Fail("the curves of 172 points or more overflow",
                        outcome.errors.empty() ? std::string("no error") : outcome.errors.front(),
                        "; before: ", before);
        }
        break;
    case ExpectedError::AnyOne:
        break;
    }
    return std::nullopt;
}

// Expected point count and slots: the release places, "Close polygon"
// appends a copy of point 1 while a slot is left, the clearing buttons
// lower the count, a held move writes the held slot.
std::optional<Violation> CheckPoints(const RandomEvent& event, const TableState& before,
                                     const TableState& after, const EventOutcome& outcome) {
    // The expected state starts as a copy of before, and only the first branch that matches
    // changes it.
    TableState expected = before;
    std::int32_t movedSlot = 0; // a slot that may keep its old point if an error came first
    // Slots count from 1, so a placed point goes into slot count + 1. Example: with 3 points, a
    // release at (40, 50) expects a count of 4 and slot 4 holding (40, 50). A release while a
    // point is held places nothing.
    if (event.kind == RandomEvent::Release && before.nothingGrabbed &&
        before.pointCount < MaxClickedPoints) {
        ++expected.pointCount;
        expected.points[expected.pointCount] = {event.x, event.y};
    } else if (IsDrag(event, before) && before.pointCount > 0) {
        expected.points[before.selectedPoint] = {event.x, event.y};
        // With an error shown, the dragged slot may keep its old point as well as take the new
        // one.
        if (!outcome.errors.empty()) {
            movedSlot = before.selectedPoint;
        }
    } else if (Clicked(event, PanelButton::ClosePolygon) && before.pointCount < MaxControlPoints) {
        ++expected.pointCount;
        expected.points[expected.pointCount] = before.points[1];
    } else if (Clicked(event, PanelButton::ClearAll)) {
        expected.pointCount = 0;
    } else if (Clicked(event, PanelButton::ClearLastPoint) && before.pointCount > 0) {
        --expected.pointCount;
    }

    if (after.pointCount != expected.pointCount) {
        return Fail("the point count changes only by placing, closing and clearing", "expected ",
                    expected.pointCount, "; before: ", before, "; after: ", after);
    }
    // Every slot up to MaxControlPoints is compared, not just those below the count, so clearing
    // must lower the count and leave the slots' contents as they were.
    for (std::int32_t slot = 1; slot <= MaxControlPoints; ++slot) {
        const TPoint& got = after.points[slot];
        if (got == expected.points[slot] || (slot == movedSlot && got == before.points[slot])) {
            continue;
        }
        return Fail("the slots change only where a point is placed, dragged or copied", "slot ",
                    slot, " holds (", got.X, ", ", got.Y, "), expected (", expected.points[slot].X,
                    ", ", expected.points[slot].Y, "); before: ", before);
    }
    return std::nullopt;
}

// Right after a change of its text the field and the index agree: with
// two points or more the index is in 2..PointCount and is the field's
// number, or 3 with an empty field; with fewer both show the count.
std::optional<Violation> CheckIndexField(const RandomEvent& event, const TableState& before,
                                         const TableState& after, const EventOutcome& outcome) {
    // Outside an edit that really changed the field's text, neither the index nor the field may
    // change.
    if (!IsFieldEdit(event) || !outcome.fieldChanged) {
        if (after.discriminantIndex != before.discriminantIndex || after.field != before.field) {
            return Fail("only a change of the field sets the index or the field",
                        "before: ", before, "; after: ", after);
        }
        return std::nullopt;
    }
    const std::int32_t count = after.pointCount;
    const std::int32_t index = after.discriminantIndex;
    // Example: with one point, an edit must end with index 1 and the field "1".
    if (count < 2) {
        if (index != count || after.field != std::to_string(count)) {
            return Fail("with fewer than two points an edit ends showing the count", after);
        }
        return std::nullopt;
    }
    if (index < 2 || index > count) {
        return Fail("an edit leaves the index in 2..PointCount", after);
    }
    if (after.field.empty()) {
        if (index != 3) {
            return Fail("an emptied field selects point 3", after);
        }
        return std::nullopt;
    }
    bool showsIndex = false;
    // StrToInt throws EConvertError on a text that is no number; such a text cannot show the
    // index, so the check fails.
    try {
        showsIndex = StrToInt(after.field) == index;
    } catch (const EConvertError&) {
        showsIndex = false; // a text that is no number must have been emptied
    }
    if (!showsIndex) {
        return Fail("an edit leaves the field showing the index", after);
    }
    return std::nullopt;
}

} // namespace

// A fresh window has no points, no selection, nothing held, index 4 and the field "4".
std::optional<Violation> TableChecks::CheckStart(const TableState& state) {
    if (state.pointCount != 0 || state.selectedPoint != 0 || !state.nothingGrabbed ||
        state.discriminantIndex != 4 || state.field != "4") {
        return Fail("a fresh window starts empty, free, with index 4 and the field \"4\"", state);
    }
    return std::nullopt;
}

// The checks run in a fixed order and the first violation is returned, so the later ones are
// skipped for that event; CheckGrab is the only one that keeps state, countAtGrab_.
std::optional<Violation> TableChecks::Check(const RandomEvent& event, const TableState& before,
                                            const TableState& after, const EventOutcome& outcome) {
    if (auto v = CheckLimits(after)) {
        return v;
    }
    if (auto v = CheckErrors(event, before, outcome)) {
        return v;
    }
    if (auto v = CheckGrab(event, before, after)) {
        return v;
    }
    if (auto v = CheckPoints(event, before, after, outcome)) {
        return v;
    }
    return CheckIndexField(event, before, after, outcome);
}

std::optional<Violation> TableChecks::CheckGrab(const RandomEvent& event, const TableState& before,
                                                const TableState& after) {
    // The hit is the lowest-numbered point whose 3 x 3 grab square holds the press, and the loop
    // stops there. Example: if points 2 and 5 both lie within reach, point 2 must be held. With no
    // hit, nothing is held and the selection stays as it was.
    if (IsPress(event)) {
        std::int32_t hit = 0;
        for (std::int32_t i = 1; i <= before.pointCount && hit == 0; ++i) {
            if (WithinGrabOf(before.points[i], event.x, event.y)) {
                hit = i;
            }
        }
        if (after.nothingGrabbed != (hit == 0) ||
            after.selectedPoint != (hit != 0 ? hit : before.selectedPoint)) {
            return Fail("a press holds the first point it hits, and only that", "expected ",
                        hit == 0 ? "no point" : "point " + std::to_string(hit), "; after: ", after);
        }
        if (hit != 0) {
            // The count at the grab is kept, so a held point may outlive later clears but must
            // never exceed the points that existed when it was grabbed.
            countAtGrab_ = before.pointCount;
        }
    } else if ((event.kind == RandomEvent::Release || EndsALostHold(event, before)) &&
               !after.nothingGrabbed) {
        return Fail("every release ends the hold, and so does a move with no button down", after);
    } else if (after.selectedPoint != before.selectedPoint ||
               (event.kind != RandomEvent::Release && !EndsALostHold(event, before) &&
                after.nothingGrabbed != before.nothingGrabbed)) {
        return Fail("only a press grabs and only a release, or a lost one, drops",
                    "before: ", before, "; after: ", after);
    }
    if (IsHeld(after) && (after.selectedPoint < 1 || after.selectedPoint > countAtGrab_)) {
        return Fail("a held point is one of the points of the moment it was grabbed", after,
                    "; PointCount at the grab ", countAtGrab_);
    }
    return std::nullopt;
}
