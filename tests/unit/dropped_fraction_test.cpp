// What the roundings to pixels drop: the fraction itself for values that
// matter (ties, the grid's own ties, far values), and for every vertex a
// trace draws, on the fast path and the reference, in a drag and in its
// erase, against the curve's real position summed by the plain formula.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/Discriminant.h"
#include "analysis/LoopsParabola.h"
#include "curves/BasisPath.h"
#include "curves/Bernstein.h"
#include "curves/CurveEvaluators.h"
#include "curves/CurveTracer.h"
#include "curves/FastPathCache.h"
#include "curves/TraceParameters.h"
#include "editing/Drag.h"
#include "model/ControlPointTable.h"
#include "platform/Arithmetic.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/EvaluatorPairs.h"

namespace {

struct FractionCase {
    const char* name;
    Extended value;
    float dropped;
};

// Ties of the pixel go to the even pixel, so 0.5 drops +0.5 and 1.5 drops
// -0.5; ties of the 2^-24 grid go to its even point.
const FractionCase fractionCases[] = {
    {"whole", 7, 0},
    {"a quarter", 2.25L, 0.25f},
    {"tie down", 0.5L, 0.5f},
    {"tie up", 1.5L, -0.5f},
    {"negative tie", -4.5L, -0.5f},
    {"negative", -3.3125L, -0.3125f},
    {"off the grid", 5.3L, 0x4ccccdp-24f},
    {"below the grid", 1e-9L, 0},
    {"grid tie to even zero", 0x1p-25L, 0},
    {"grid tie to even two", 0x3p-25L, 0x1p-23f},
    {"far, with a fraction", 0x1p40L + 0.375L, 0.375f},
    {"past 2^51, a tie", 0x1p51L + 0.5L, 0.5f},
    {"past 2^51, rounded up", 0x1p51L + 1.5L, -0.5f},
    {"beyond 32 bits", -0x1p60L, 0},
};

TEST(DroppedFraction, IsWhatTheRoundingDroppedOnTheGrid) {
    for (const FractionCase& c : fractionCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DroppedFraction(c.value), c.dropped);
        const double asDouble = static_cast<double>(c.value);
        if (static_cast<Extended>(asDouble) == c.value) {
            EXPECT_EQ(DroppedFraction(asDouble), c.dropped) << "the double form";
        }
    }
}

// The curve's real coordinate at t as the plain formula reads: each term's
// product and sum in extended precision, stored as a double after it.
double RealCoordinate(const CurveSpan& span, std::int32_t TPoint::*axis, double t) {
    double sum = 0;
    for (std::int32_t k = 0; k <= span.Degree; ++k) {
        const Extended basis = Bernstein(k, span.Degree, t);
        sum = static_cast<double>(basis * (ControlPoints[span.FirstSlot + k].*axis) + sum);
    }
    return sum;
}

// The vertices a trace of the span must draw, from the plain formula: the
// sample at t = 0, every later one off the last pixel, and the one at t = 1.
struct Vertex {
    TPoint pixel;
    double x, y; // the real position
};
std::vector<Vertex> ExpectedVertices(const CurveSpan& span) {
    std::vector<Vertex> vertices;
    const auto& parameters = TraceParameters();
    for (int j = 0; j < TraceSampleCount; ++j) {
        const double x = RealCoordinate(span, &TPoint::X, parameters[j]);
        const double y = RealCoordinate(span, &TPoint::Y, parameters[j]);
        const Vertex vertex{{RoundToPixel(x), RoundToPixel(y)}, x, y};
        if (j == 0 || j == TraceSampleCount - 1 || vertex.pixel != vertices.back().pixel) {
            vertices.push_back(vertex);
        }
    }
    return vertices;
}

// Passes when the calls are the MoveTo and LineTo's of the vertices, each
// dropping its real position less its pixel, within +-0.5, to 2^-25.
::testing::AssertionResult DrawsVertices(const std::vector<CanvasCall>& calls,
                                         const std::vector<Vertex>& vertices) {
    if (calls.size() != vertices.size()) {
        return ::testing::AssertionFailure()
               << calls.size() << " calls for " << vertices.size() << " vertices";
    }
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const CanvasCall& call = calls[i];
        const Vertex& vertex = vertices[i];
        const PixelFraction dropped = call.dropped.at(0);
        const double offX = vertex.x - vertex.pixel.X - dropped.X;
        const double offY = vertex.y - vertex.pixel.Y - dropped.Y;
        if (call.kind != (i == 0 ? CanvasCall::MoveTo : CanvasCall::LineTo) ||
            call.points[0] != vertex.pixel || std::fabs(dropped.X) > 0.5 ||
            std::fabs(dropped.Y) > 0.5 || std::fabs(offX) > 0x1p-25 || std::fabs(offY) > 0x1p-25) {
            return ::testing::AssertionFailure()
                   << "call " << i << ": " << call << " for the real position (" << vertex.x << ", "
                   << vertex.y << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

class TracedFractions : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        recorder.withDropped = true;
        canvas.SetListener(&recorder);
    }

    // The calls of one trace of the pair, on the path in use.
    std::vector<CanvasCall> Trace(CurveEvaluator x, CurveEvaluator y) {
        recorder.calls.clear();
        TraceCurve(canvas, x, y);
        return recorder.calls;
    }
};

TEST_F(TracedFractions, EveryVertexDropsItsRealPositionLessItsPixel) {
    std::mt19937 random(19);
    std::uniform_int_distribution<int> screen(-40, 700);
    std::uniform_int_distribution<int> far(-5000000, 5000000);
    const std::vector<std::pair<std::string, std::vector<TPoint>>> tables = {
        {"seven points", SevenPoints}, {"triangle", Triangle}, {"square", Square}};
    for (const auto& [name, points] : tables) {
        for (BasisPath path : {BasisPath::Fast, BasisPath::Reference}) {
            const UseBasisPath use(path);
            SetPoints(points);
            for (const EvaluatorPair& pair : EvaluatorPairs) {
                SCOPED_TRACE(name + ", " + pair.name +
                             (path == BasisPath::Fast ? ", fast" : ", reference"));
                EXPECT_TRUE(DrawsVertices(Trace(pair.x, pair.y),
                                          ExpectedVertices(*SpanOfPair(pair.x, pair.y))));
            }
        }
    }
    for (int count : {2, 5, 9, 30}) {
        FillTable(count, [&](int slot) {
            return slot % 4 ? TPoint{screen(random), screen(random)}
                            : TPoint{far(random), far(random)};
        });
        SCOPED_TRACE(std::to_string(count) + " seeded points");
        EXPECT_TRUE(
            DrawsVertices(Trace(CurveX, CurveY), ExpectedVertices(*SpanOfPair(CurveX, CurveY))));
    }
}

// A drag weighs the moved point from kept sums, and its erase replays the
// trace of the move before: both drop what the plain formula's roundings do.
TEST_F(TracedFractions, ADragAndItsEraseDropWhatThePlainFormulaDrops) {
    SetPoints(SevenPoints);
    SelectedPoint = 4;
    NothingGrabbed = false;
    const CurveSpan whole = *SpanOfPair(CurveX, CurveY);
    std::vector<CanvasCall> drawnBefore;
    for (int move = 0; move < 12; ++move) {
        SCOPED_TRACE("move " + std::to_string(move));
        const std::vector<Vertex> erased = ExpectedVertices(whole);
        recorder.calls.clear();
        MoveOnDrawingArea(canvas, 290 + 7 * move, 210 - 3 * move);
        // The erase, the marks (all Ellipse calls), then the new curve.
        std::vector<CanvasCall> erase, curve;
        bool marksDone = false;
        for (const CanvasCall& call : recorder.calls) {
            if (call.kind == CanvasCall::Ellipse) {
                marksDone = true;
            } else {
                (marksDone ? curve : erase).push_back(call);
            }
        }
        EXPECT_TRUE(DrawsVertices(erase, erased));
        EXPECT_TRUE(DrawsVertices(curve, ExpectedVertices(whole)));
        if (move > 0) {
            EXPECT_EQ(erase, drawnBefore)
                << "the erase replays the trace before, fractions and all";
        }
        drawnBefore = curve;
    }
}

// A trace kept while nobody asked for the fractions has none to replay:
// the next trace that wants them evaluates again.
TEST_F(TracedFractions, ATraceKeptWithoutThemIsNotReplayedToAListenerThatWantsThem) {
    SetPoints(SevenPoints);
    CanvasRecorder plain;
    canvas.SetListener(&plain);
    TraceCurve(canvas, CurveX, CurveY);
    ASSERT_TRUE(CurveCache.ReplaysTraceOf(*SpanOfPair(CurveX, CurveY), false));
    EXPECT_FALSE(CurveCache.ReplaysTraceOf(*SpanOfPair(CurveX, CurveY), true));
    canvas.SetListener(&recorder);
    EXPECT_TRUE(
        DrawsVertices(Trace(CurveX, CurveY), ExpectedVertices(*SpanOfPair(CurveX, CurveY))));
}

// Whether pixel + dropped is the real coordinate `real`, found by a formula
// of its own: within 10^-6 of a pixel near the drawing area, or within the
// double chain's rounding errors far away, where the pixel also wraps at 32
// bits (so they are compared modulo 2^32).
bool Drops(Extended real, std::int32_t pixel, float dropped) {
    const Extended nearest = std::nearbyint(real);
    if (!(std::fabs(nearest) < 0x1p62L)) {
        return false;
    }
    const std::int32_t wrapped = Wrap32(static_cast<std::int64_t>(nearest) - pixel);
    return std::fabs(wrapped + (real - nearest) - dropped) < 1e-6L + std::fabs(real) * 1e-13L;
}

// The real positions a figure passes, in order: each vertex drawn must be
// one of them, later than the one before, with its pixel and what the
// rounding to it dropped.
::testing::AssertionResult
DrawsPointsAlong(const std::vector<CanvasCall>& calls,
                 const std::vector<std::pair<Extended, Extended>>& path) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const CanvasCall& call = calls[i];
        const PixelFraction dropped = call.dropped.at(0);
        if (std::fabs(dropped.X) > 0.5 || std::fabs(dropped.Y) > 0.5) {
            return ::testing::AssertionFailure() << "call " << i << ": " << call;
        }
        while (next < path.size() && !(Drops(path[next].first, call.points[0].X, dropped.X) &&
                                       Drops(path[next].second, call.points[0].Y, dropped.Y))) {
            ++next;
        }
        if (next == path.size()) {
            return ::testing::AssertionFailure()
                   << "call " << i << ": " << call << " is off the path";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(TracedFractions, TheDiscriminantDropsWhatItsCuspPositionsDo) {
    // Where the curve stands still at t: the derivative, the sum over the
    // points of P(i) (B(i - 1, n - 1, t) - B(i, n - 1, t)), vanishes; solved
    // for the chosen point.
    const auto cuspPath = [](std::int32_t chosen) {
        const std::int32_t n = PointCount - 1;
        const auto weight = [n](std::int32_t i, double t) {
            const Extended before = i >= 1 ? Extended{Bernstein(i - 1, n - 1, t)} : 0;
            const Extended after = i <= n - 1 ? Extended{Bernstein(i, n - 1, t)} : 0;
            return before - after;
        };
        std::vector<std::pair<Extended, Extended>> path;
        for (double t : DiscriminantParameters()) {
            Extended x = 0, y = 0;
            for (std::int32_t i = 0; i <= n; ++i) {
                if (i != chosen - 1) {
                    x -= weight(i, t) * ControlPoints[i + 1].X;
                    y -= weight(i, t) * ControlPoints[i + 1].Y;
                }
            }
            path.push_back({x / weight(chosen - 1, t), y / weight(chosen - 1, t)});
        }
        return path;
    };
    const std::pair<std::vector<TPoint>, std::int32_t> cases[] = {
        {SevenPoints, 4}, {SevenPoints, 7}, {SevenPoints, 1}, {Triangle, 2}, {Square, 4}};
    for (const auto& [points, chosen] : cases) {
        for (BasisPath path : {BasisPath::Fast, BasisPath::Reference}) {
            const UseBasisPath use(path);
            SCOPED_TRACE(std::to_string(points.size()) + " points, point " +
                         std::to_string(chosen));
            SetPoints(points);
            DiscriminantIndex = chosen;
            recorder.calls.clear();
            DrawDiscriminant(canvas);
            ASSERT_GT(recorder.calls.size(), 10u);
            EXPECT_TRUE(DrawsPointsAlong(recorder.calls, cuspPath(chosen)));
        }
    }
}

TEST_F(TracedFractions, TheLoopsParabolaDropsWhatItsPointsDo) {
    SetPoints({{300, 200}, {340, 250}, {260, 170}, {0, 0}});
    const TPoint vertex = ControlPoints[1];
    const Extended d1 = std::hypot(Extended{40}, Extended{50});
    const Extended d2 = std::hypot(Extended{40}, Extended{30});
    std::vector<std::pair<Extended, Extended>> path{{vertex.X, vertex.Y}};
    for (int i = 0; i <= 200; ++i) {
        const Extended s = i / Extended{100};
        path.push_back({vertex.X - s * s * d1 / 3, vertex.Y + s * d2});
    }
    DrawLoopsParabola(canvas);
    ASSERT_EQ(recorder.calls.size(), 202u);
    EXPECT_TRUE(DrawsPointsAlong(recorder.calls, path));
}

} // namespace
