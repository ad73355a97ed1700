// The window's record of a session: every handler call comes back as the
// action that plays it, and its script parses back to those actions.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "script/FigureScript.h"
#include "script/SessionRecord.h"

namespace {

// The {} value-initialises every other field, so only the kind, one point and the text differ
// between these calls.
FigureAction Call(FigureAction::Kind kind, TPoint point, std::string text = {}) {
    FigureAction action{};
    action.kind = kind;
    action.points = {point};
    action.text = std::move(text);
    return action;
}

// Has no points, so Record passes {0, 0} for it and SameCall ignores the points.
FigureAction Pressed(PanelCommand command) {
    FigureAction action{};
    action.kind = FigureAction::Press;
    action.command = command;
    return action;
}

// Calls of every kind, with the steps between points as large as they get.
std::vector<FigureAction> EveryKindOfCall() {
    using namespace std::string_literals;
    // INT32_MAX and INT32_MIN one after another make the steps between points as large as they can
    // be; the std::string literal keeps the embedded NUL, and the text also holds '#', a backslash
    // and bytes 0x01 and 0xFF.
    std::vector<FigureAction> calls = {
        Call(FigureAction::Move, {10, 20}),
        Call(FigureAction::Down, {10, 20}),
        Call(FigureAction::Move, {11, 19}),
        Call(FigureAction::Move, {INT32_MAX, INT32_MIN}),
        Call(FigureAction::Move, {INT32_MIN, INT32_MAX}),
        Call(FigureAction::Up, {-5, 700}),
        Call(FigureAction::Size, {631, 435}),
        Call(FigureAction::Size, {0, 8192}),
        [] {
            FigureAction text{};
            text.kind = FigureAction::Text;
            text.text = "12 # \\ \x01\0\xFF "s;
            return text;
        }(),
        [] {
            FigureAction text{};
            text.kind = FigureAction::Text;
            return text;
        }(),
    };
    // Each of the nine panel commands is pressed once.
    for (const PanelCommand command :
         {PanelCommand::ControlPolygon, PanelCommand::ClearAll, PanelCommand::ClosePolygon,
          PanelCommand::ClearLastPoint, PanelCommand::BezierCurve, PanelCommand::ConvexHull,
          PanelCommand::Discriminant, PanelCommand::SubCurves, PanelCommand::Loops}) {
        calls.push_back(Pressed(command));
    }
    return calls;
}

void Record(SessionRecord& record, const FigureAction& call) {
    // Press and Text actions carry no point, so at is {0, 0} for them.
    const TPoint at = call.points.empty() ? TPoint{} : call.points[0];
    switch (call.kind) {
    case FigureAction::Move:
        return record.Add(HandlerCall::Pointer(HandlerCall::Move, at));
    case FigureAction::Down:
        return record.Add(HandlerCall::Pointer(HandlerCall::Down, at));
    case FigureAction::Up:
        return record.Add(HandlerCall::Pointer(HandlerCall::Up, at));
    case FigureAction::Press:
        return record.Add(HandlerCall::Button(call.command));
    case FigureAction::Text:
        return record.Add(HandlerCall::FieldText(call.text));
    case FigureAction::Size:
        return record.Add(HandlerCall::AreaSize(at.X, at.Y));
    default:
        // FAIL returns from this void function, so an action of another kind is recorded as a
        // failure instead of being added.
        FAIL() << "not a handler call";
    }
}

// Line numbers come only from parsing, so b takes a's; for Press and Text, b also takes a's
// points, since those calls carry none.
bool SameCall(const FigureAction& a, const FigureAction& b) {
    FigureAction unnumbered = b;
    unnumbered.line = a.line;
    if (a.kind == FigureAction::Press || a.kind == FigureAction::Text) {
        unnumbered.points = a.points;
    }
    return a == unnumbered;
}

TEST(SessionRecord, EveryCallComesBackAsItsAction) {
    const std::vector<FigureAction> calls = EveryKindOfCall();
    SessionRecord record;
    for (const FigureAction& call : calls) {
        Record(record, call);
    }
    // Each Add counts as one call, including the empty text and the zero-width size.
    EXPECT_EQ(record.Calls(), calls.size());
    std::vector<FigureAction> back;
    record.ForEach([&back](const FigureAction& action) { back.push_back(action); });
    ASSERT_EQ(back.size(), calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameCall(calls[i], back[i]));
    }
}

TEST(SessionRecord, ItsScriptParsesBackToTheSameCallsAfterItsHeading) {
    const std::vector<FigureAction> calls = EveryKindOfCall();
    SessionRecord record;
    for (const FigureAction& call : calls) {
        Record(record, call);
    }
    // The heading is copied first, then one line per call, for example "move 10 20" for the first
    // Move.
    const std::string script = record.Script("# a session\n# of every call\n");
    EXPECT_EQ(script.rfind("# a session\n# of every call\nmove 10 20\ndown 10 20\n", 0), 0u)
        << script;
    const std::vector<FigureAction> parsed = ParseFigureScript(script);
    ASSERT_EQ(parsed.size(), calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameCall(calls[i], parsed[i]));
        // Parsed lines are numbered from 1, and the two heading lines come first, so call i sits
        // on line i + 3.
        EXPECT_EQ(parsed[i].line, static_cast<int>(i) + 3);
    }
    // An empty record's script is its heading alone.
    EXPECT_EQ(SessionRecord().Script("# nothing\n"), "# nothing\n");
}

} // namespace
