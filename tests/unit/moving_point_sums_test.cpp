// The sums kept while one point moves against a full chain over the table:
// the same pixels and fractions at every sample for every kind of table,
// point count and moved point, the exact chain taken where the estimate sits on the edge of
// a pixel, and the estimate used for nearly every sample of a plain drag; and
// the traces of whole drags against the plain formulas.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "curves/BasisRows.h"
#include "curves/CurveEvaluators.h"
#include "curves/CurveTracer.h"
#include "curves/FastPathCache.h"
#include "curves/MovingPointSums.h"
#include "curves/TraceParameters.h"
#include "curves/TraceRows.h"
#include "model/ControlPointTable.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/Differential.h"
#include "tests/support/EvaluatorPairs.h"

namespace {

using Random = std::mt19937_64;

// A trace's pixels and what their roundings dropped.
struct Samples {
    std::vector<TPoint> pixels = std::vector<TPoint>(TraceSampleCount);
    std::vector<PixelFraction> dropped = std::vector<PixelFraction>(TraceSampleCount);
};

CurveSpan WholeCurve() {
    return *SpanOfPair(CurveX, CurveY);
}

Samples FullChain() {
    Samples samples;
    WeighRows(WholeCurve(), TraceRows(WholeCurve().Degree), TraceSampleCount, samples.pixels.data(),
              samples.dropped.data());
    return samples;
}

// What a cache of its own weighs, with the fractions, as the table stands:
// from the kept sums when one point moved since its last trace.
Samples Kept(FastPathCache& cache) {
    const TraceSamples& weighed = cache.Weigh(WholeCurve(), true);
    return {{weighed.pixels.begin(), weighed.pixels.end()},
            {weighed.dropped.begin(), weighed.dropped.end()}};
}

// The pixels alone, as a trace with nobody asking for the fractions weighs.
std::vector<TPoint> KeptPixels(FastPathCache& cache) {
    const TraceSamples& weighed = cache.Weigh(WholeCurve(), false);
    return {weighed.pixels.begin(), weighed.pixels.end()};
}

// The first sample where two traces differ, in pixel or fraction, or -1.
int FirstDifference(const Samples& a, const Samples& b) {
    for (int j = 0; j < TraceSampleCount; ++j) {
        if (a.pixels[j] != b.pixels[j] || a.dropped[j] != b.dropped[j]) {
            return j;
        }
    }
    return -1;
}

// The kinds of table a student, a script or a hostile file can make.
struct TableKind {
    const char* name;
    std::function<TPoint(Random&, int slot)> point;
};

std::int32_t Uniform(Random& random, std::int64_t low, std::int64_t high) {
    return static_cast<std::int32_t>(
        std::uniform_int_distribution<std::int64_t>(low, high)(random));
}

const TableKind tableKinds[] = {
    {"on-screen",
     [](Random& r, int) {
         return TPoint{Uniform(r, 0, 630), Uniform(r, 0, 434)};
     }},
    {"tiny",
     [](Random& r, int) {
         return TPoint{Uniform(r, -2, 2), Uniform(r, 0, 1)};
     }},
    {"a million",
     [](Random& r, int) {
         return TPoint{Uniform(r, -1000000, 1000000), Uniform(r, -1000000, 1000000)};
     }},
    {"32 bits",
     [](Random& r, int) {
         return TPoint{Uniform(r, INT32_MIN, INT32_MAX), Uniform(r, INT32_MIN, INT32_MAX)};
     }},
    {"symmetric",
     [](Random& r, int slot) {
         // Mirrored about x = 300 by slot parity, on a few rows: many ties.
         const std::int32_t offset = Uniform(r, 0, 3) * 50;
         return TPoint{slot % 2 ? 300 + offset : 300 - offset, slot % 3 * 100};
     }},
    {"repeated",
     [](Random&, int) {
         return TPoint{317, 205};
     }},
    {"edges of the range",
     [](Random& r, int) {
         // Each coordinate at an end of the 32-bit range, or at zero.
         constexpr std::int32_t edges[] = {INT32_MIN, INT32_MIN + 1, -1,       0,
                                           1,         INT32_MAX - 1, INT32_MAX};
         const auto edge = [&] { return edges[Uniform(r, 0, std::size(edges) - 1)]; };
         const std::int32_t x = edge();
         return TPoint{x, edge()};
     }},
};

// Moves `moved` to a few places of the table's kind and holds every trace
// against the full chain over the table as it stands.
void DragAndCompare(FastPathCache& sums, const TableKind& kind, Random& random, int moved,
                    const std::string& what) {
    for (int move = 0; move < 3; ++move) {
        ControlPoints[moved] = kind.point(random, moved);
        const Samples expected = FullChain();
        // With the fractions and without, alternately: both weigh from the
        // same kept sums.
        if (move % 2) {
            ASSERT_EQ(KeptPixels(sums), expected.pixels)
                << what << ", point " << moved << " on move " << move;
            continue;
        }
        const Samples kept = Kept(sums);
        ASSERT_EQ(FirstDifference(kept, expected), -1)
            << what << ", point " << moved << " on move " << move;
    }
}

class MovingPointSumsTest : public CoreFixture {};

TEST_F(MovingPointSumsTest, EveryTableCountAndMovedPointGivesTheFullChainsPixels) {
    Random random(2026);
    for (const TableKind& kind : tableKinds) {
        for (int count = 1; count <= 171; ++count) {
            FillTable(count, [&](int slot) { return kind.point(random, slot); });
            FastPathCache sums;
            ASSERT_EQ(FirstDifference(Kept(sums), FullChain()), -1) << kind.name;
            // Every point for the counts a student clicks, a few beyond.
            std::vector<int> moved;
            if (count <= 7 || count == 50) {
                for (int slot = 1; slot <= count; ++slot) {
                    moved.push_back(slot);
                }
            } else {
                moved = {1, count, 1 + static_cast<int>(random() % count)};
            }
            for (int slot : moved) {
                DragAndCompare(sums, kind, random, slot,
                               std::string(kind.name) + ", " + std::to_string(count) + " points");
            }
        }
    }
}

TEST_F(MovingPointSumsTest, ATableChangedElsewhereBetweenMovesIsWeighedAfresh) {
    Random random(7);
    const TableKind& onScreen = tableKinds[0];
    FillTable(7, [&](int slot) { return onScreen.point(random, slot); });
    FastPathCache sums;
    Kept(sums);
    DragAndCompare(sums, onScreen, random, 3, "before");
    // Two points at once, then another point alone, then a new point count.
    ControlPoints[2] = {10, 10};
    ControlPoints[5] = {20, 20};
    EXPECT_EQ(FirstDifference(Kept(sums), FullChain()), -1);
    DragAndCompare(sums, onScreen, random, 6, "after two changed");
    PointCount = 6;
    DragAndCompare(sums, onScreen, random, 2, "after a point count change");
}

TEST_F(MovingPointSumsTest, SamplesOnTheEdgeOfAPixelTakeTheExactChain) {
    // (0, 0) and (1, 0): the 500th sample of the segment lies at
    // x = 0.5000000000000003, a hair past the tie, and rounds to 1. The
    // arch (0, 0), (1, 0), (0, 0) peaks a hair below 0.5 at t = 0.5.
    struct NearTie {
        const char* name;
        std::vector<TPoint> before;
        int moved;
        TPoint to;
        TPoint atHalf;
    };
    const NearTie cases[] = {
        {"segment", {{0, 0}, {3, 0}}, 2, {1, 0}, {1, 0}},
        {"arch", {{0, 0}, {5, 0}, {0, 0}}, 2, {1, 0}, {0, 0}},
    };
    for (const NearTie& tie : cases) {
        SetPoints(tie.before);
        FastPathCache sums;
        Kept(sums);
        ControlPoints[tie.moved] = tie.to;
        const Samples kept = Kept(sums);
        EXPECT_GT(sums.ExactFallbacks(), 0) << tie.name;
        EXPECT_EQ(FirstDifference(kept, FullChain()), -1) << tie.name;
        EXPECT_EQ(kept.pixels[500], tie.atHalf) << tie.name;
    }
}

// The sums are kept for the rows they were weighed with: other rows of the
// same degree, with the same moved point, are weighed afresh.
TEST_F(MovingPointSumsTest, OtherRowsOfTheSameDegreeAreNotWeighedFromStaleSums) {
    SetPoints(SevenPoints);
    const CurveSpan span = WholeCurve();
    const std::size_t width = span.Degree + 1;
    std::vector<double> otherRows(width * TraceSampleCount);
    for (int j = 0; j < TraceSampleCount; ++j) {
        BernsteinRow(span.Degree, TraceParameters()[j] * 0.5, otherRows.data() + j * width);
    }
    MovingPointSums sums;
    std::vector<TPoint> pixels(TraceSampleCount), expected(TraceSampleCount);
    const double* const rowsInTurn[] = {TraceRows(span.Degree), otherRows.data()};
    for (const double* rows : rowsInTurn) {
        ControlPoints[3].X += 7; // point 3 moves, each time
        sums.Weigh(span, 2, rows, pixels.data(), nullptr);
        WeighRows(span, rows, TraceSampleCount, expected.data());
        EXPECT_EQ(pixels, expected);
    }
}

TEST_F(MovingPointSumsTest, APlainDragTakesTheEstimateForNearlyEverySample) {
    SetPoints(SevenPoints);
    FastPathCache sums;
    Kept(sums);
    for (int x = 0; x < 100; ++x) {
        ControlPoints[4] = {250 + x, 200 + x / 3};
        Kept(sums);
    }
    EXPECT_LT(sums.ExactFallbacks(), 100 * TraceSampleCount / 100); // under 1 %
}

// The calls of a trace of the pair, with what their roundings dropped or
// without, up to the error that ended it.
Drawing TraceDrawing(TCanvas& canvas, const EvaluatorPair& pair, bool withDropped) {
    CanvasRecorder listening;
    listening.withDropped = withDropped;
    canvas.SetListener(&listening);
    const Outcome<int> ended = OutcomeOf<int>([&] {
        TraceCurve(canvas, pair.x, pair.y);
        return 0;
    });
    canvas.SetListener(nullptr);
    return {listening.calls, ended.error};
}

// Where a drag takes its point next: mostly a step of a pixel or a few, as
// the pointer moves, now and then a jump to anywhere the table's kind puts
// points, the edges of the range among them.
TPoint NextDragPosition(Random& random, const TableKind& kind, TPoint from, int slot) {
    if (random() % 4 == 0) {
        return kind.point(random, slot);
    }
    // Wrapped as the window's coordinates never are: the table takes any.
    const auto step = [&](std::int32_t at) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(at) +
                                         static_cast<std::uint32_t>(Uniform(random, -3, 3)));
    };
    const std::int32_t x = step(from.X);
    return {x, step(from.Y)};
}

struct DragCase {
    int count;
    const EvaluatorPair& pair;
    int moves;
};

// A drag's traces, one after another through the one cache as the window
// draws them, each held against the plain formulas: the fast path weighs the
// moved point from its kept sums, the reference sums every term afresh.
TEST_F(MovingPointSumsTest, DragsTraceTheReferencesCallsBitForBit) {
    std::vector<DragCase> cases;
    for (int count = 2; count <= 7; ++count) { // degrees 1 to 6
        cases.push_back({count, EvaluatorPairs[0], 12});
        cases.push_back({count, EvaluatorPairs[2], 4}); // the trailing sub-curve
    }
    cases.push_back({171, EvaluatorPairs[0], 3});
    Random random(1717);
    for (const DragCase& c : cases) {
        for (const TableKind& kind : tableKinds) {
            if (c.count > 7 && std::string(kind.name) != "on-screen" &&
                std::string(kind.name) != "edges of the range") {
                continue; // the reference takes long at 171 points
            }
            FillTable(c.count, [&](int slot) { return kind.point(random, slot); });
            const int held = 1 + static_cast<int>(random() % c.count);
            const std::string what = std::string(kind.name) + ", " + c.pair.name + " of " +
                                     std::to_string(c.count) + " points, point " +
                                     std::to_string(held) + " held";
            for (int move = 0; move <= c.moves; ++move) {
                if (move > 0) {
                    ControlPoints[held] = NextDragPosition(random, kind, ControlPoints[held], held);
                }
                // Now and then a trace without the fractions, as with nobody
                // asking for them.
                const bool withDropped = move % 5 != 3;
                const auto [fast, reference] =
                    BothPaths<Drawing>([&] { return TraceDrawing(canvas, c.pair, withDropped); });
                ASSERT_EQ(fast, reference) << what << ", move " << move;
                ASSERT_TRUE(fast.value && !fast.value->first.empty()) << what;
            }
        }
    }
}

} // namespace
