// The replay of the last trace against a fresh evaluation: whatever the
// table went through, a trace on the fast path, replayed or not, makes the
// same calls as the reference, and the replay is used exactly when the table
// holds the points of the trace kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "analysis/DiscriminantIndexField.h"
#include "curves/CurveCommands.h"
#include "curves/CurveTracer.h"
#include "curves/FastPathCache.h"
#include "editing/Drag.h"
#include "editing/PointGrab.h"
#include "editing/PointListCommands.h"
#include "model/ControlPointTable.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/Differential.h"
#include "tests/support/ReenteringField.h"

namespace {

CurveSpan WholeCurve() {
    return *SpanOfPair(CurveX, CurveY);
}

bool ReplaysWholeCurve() {
    return CurveCache.ReplaysTraceOf(WholeCurve(), false);
}

// Everything the commands read and write.
struct TableState {
    TControlPointTable points = ControlPoints;
    std::int32_t count = PointCount;
    std::int32_t selected = SelectedPoint;
    bool nothingGrabbed = NothingGrabbed;
    std::int32_t index = DiscriminantIndex;
    friend bool operator==(const TableState& a, const TableState& b) {
        return std::equal(std::begin(a.points.Slots), std::end(a.points.Slots), b.points.Slots) &&
               a.count == b.count && a.selected == b.selected &&
               a.nothingGrabbed == b.nothingGrabbed && a.index == b.index;
    }

    void Restore() const {
        ControlPoints = points;
        PointCount = count;
        SelectedPoint = selected;
        NothingGrabbed = nothingGrabbed;
        DiscriminantIndex = index;
    }
};

class TraceMemoTest : public CoreFixture {
protected:
    // Runs the step on the fast path, where the memo is used and kept, then
    // from the same state on the reference: the same calls, error and table.
    void RunOnBothPaths(const std::string& name, const std::function<void()>& step) {
        const TableState before;
        const Drawing fast = DrawingOf(canvas, step);
        const TableState afterFast;
        before.Restore();
        Drawing reference;
        {
            const UseBasisPath use(BasisPath::Reference);
            reference = DrawingOf(canvas, step);
        }
        ASSERT_EQ(fast, reference) << name;
        ASSERT_EQ(afterFast, TableState{}) << name;
    }

    void TraceOnBothPaths(const std::string& after) {
        RunOnBothPaths("the curve after " + after, [&] { TraceCurve(canvas, CurveX, CurveY); });
    }

    ReenteringField field;
};

TEST_F(TraceMemoTest, EveryKindOfTableChangeTracesAsAFreshEvaluation) {
    // Where each step acts, drawn before it runs so that both paths get the same.
    struct Where {
        TPoint anywhere, nearHeld, nearPoint;
        int index;
    };
    struct Step {
        const char* name;
        std::function<void(const Where&)> run;
    };
    const std::vector<Step> steps = {
        {"a drag move",
         [&](const Where& w) { MoveOnDrawingArea(canvas, w.anywhere.X, w.anywhere.Y); }},
        {"a move by a pixel",
         [&](const Where& w) { MoveOnDrawingArea(canvas, w.nearHeld.X, w.nearHeld.Y); }},
        {"a press",
         [&](const Where& w) { PressOnDrawingArea(canvas, w.nearPoint.X, w.nearPoint.Y); }},
        {"a release",
         [&](const Where& w) { ReleaseOnDrawingArea(canvas, w.nearPoint.X, w.nearPoint.Y); }},
        {"a click elsewhere",
         [&](const Where& w) {
             PressOnDrawingArea(canvas, w.anywhere.X, w.anywhere.Y);
             ReleaseOnDrawingArea(canvas, w.anywhere.X, w.anywhere.Y);
         }},
        {"Control polygon", [&](const Where&) { DrawControlPolygon(canvas); }},
        {"Close polygon", [&](const Where&) { ClosePolygon(canvas); }},
        {"Clear last point", [&](const Where&) { ClearLastPoint(canvas); }},
        {"Clear all", [&](const Where&) { ClearAll(canvas, 631, 435, clWhite); }},
        {"the star", [&](const Where&) { LoadStarPreset(); }},
        {"Draw Bezier curve", [&](const Where&) { DrawBezierCurve(canvas); }},
        {"Draw n-1 Bezier curves", [&](const Where&) { DrawSubCurves(canvas); }},
        {"the index field", [&](const Where& w) { field.Edit(std::to_string(w.index)); }},
    };
    std::mt19937 random(15);
    std::uniform_int_distribution<int> coordinate(-20, 660);
    std::uniform_int_distribution<int> near(-3, 3);
    std::uniform_int_distribution<int> slot(1, 7);
    const auto nearby = [&](TPoint point) {
        return TPoint{point.X + near(random), point.Y + near(random)};
    };
    LoadStarPreset();
    std::uniform_int_distribution<std::size_t> pick(0, steps.size() - 1);
    int replayed = 0;
    for (int i = 0; i < 1500; ++i) {
        const Step& step = steps[pick(random)];
        const std::string name = std::string(step.name) + " (step " + std::to_string(i) + ")";
        const Where where{{coordinate(random), coordinate(random)},
                          nearby(NothingGrabbed ? TPoint{} : ControlPoints[SelectedPoint]),
                          nearby(ControlPoints[slot(random)]),
                          near(random) + 4};
        RunOnBothPaths(name, [&] { step.run(where); });
        replayed += ReplaysWholeCurve();
        TraceOnBothPaths(name);
        if (PointCount > 40) {
            LoadStarPreset(); // keeps Close polygon from climbing for long
        }
    }
    EXPECT_GT(replayed, 500) << "most steps leave the curve's points as the last trace had them";
}

// The key is the whole input of the trace: the number of points and every
// coordinate in use, and nothing else.
TEST_F(TraceMemoTest, ReplaysExactlyWhenThePointsInUseAreTheSame) {
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool replays;
    };
    const std::vector<Change> changes = {
        {"nothing", [] {}, true},
        {"a slot beyond the points in use", [] { ControlPoints[8].X += 1; }, true},
        {"the index and the hold",
         [] {
             DiscriminantIndex = 3;
             NothingGrabbed = false;
         },
         true},
        {"the first x by one", [] { ControlPoints[1].X += 1; }, false},
        {"a middle y by one", [] { ControlPoints[4].Y -= 1; }, false},
        {"the last x by one", [] { ControlPoints[7].X += 1; }, false},
        {"two points swapped", [] { std::swap(ControlPoints[2], ControlPoints[3]); }, false},
        {"one point fewer", [] { PointCount = 6; }, false},
        {"one point more", [] { PointCount = 8; }, false},
    };
    for (const Change& change : changes) {
        SetPoints({{10, 20}, {300, 40}, {40, 400}, {600, 300}, {200, 200}, {5, 5}, {630, 430}});
        ControlPoints[8] = {100, 100};
        TraceOnBothPaths("a fresh table");
        change.apply();
        EXPECT_EQ(ReplaysWholeCurve(), change.replays) << change.name;
        TraceOnBothPaths(change.name);
        EXPECT_TRUE(ReplaysWholeCurve()) << "after tracing again, " << change.name;
    }
}

// Whether a replay holds the roundings' fractions is part of its key: the
// samples may hold them while the calls chained from them do not.
TEST_F(TraceMemoTest, AReplayHasTheFractionsOnlyIfItsCallsWereChainedWithThem) {
    SetPoints({{10, 20}, {300, 40}, {40, 400}, {600, 300}});
    CurveCache.Weigh(WholeCurve(), true);
    const TraceCalls& without = *CurveCache.FastTrace(WholeCurve(), false);
    ASSERT_GT(without.count, 0);
    EXPECT_FALSE(CurveCache.ReplaysTraceOf(WholeCurve(), true));
    TraceOnBothPaths("calls chained without the fractions");
}

TEST_F(TraceMemoTest, TheSubCurvesAndAFailedTraceKeepNothingOfTheWholeCurve) {
    SetPoints({{10, 20}, {300, 40}, {40, 400}, {600, 300}});
    TraceOnBothPaths("four points");
    DrawSubCurves(canvas);
    EXPECT_FALSE(ReplaysWholeCurve()) << "the sub-curves replace the whole curve";
    TraceOnBothPaths("the sub-curves");

    std::vector<TPoint> tooMany(172, TPoint{300, 200});
    SetPoints(tooMany);
    TraceOnBothPaths("172 points");
    EXPECT_FALSE(ReplaysWholeCurve()) << "a trace that overflows keeps nothing";
}

} // namespace
