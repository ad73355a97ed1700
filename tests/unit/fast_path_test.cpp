// The fast curve path against the reference: the same pixels from every
// evaluator, the same drawing calls from every trace, and the same error at
// the same point, across the point counts the table can reach.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "analysis/Discriminant.h"
#include "curves/BasisPath.h"
#include "curves/CurveEvaluators.h"
#include "curves/CurveTracer.h"
#include "curves/TraceParameters.h"
#include "model/ControlPointTable.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/Differential.h"
#include "tests/support/EvaluatorPairs.h"

namespace {

// A seeded table: on-screen points, with a few far off-screen.
void FillSeededTable(int count, unsigned seed) {
    // The braced list draws x before y, and the ternary draws only from the branch it takes, so
    // each seed always gives the same table; the failure messages print the seed.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> screen(-50, 900);
    std::uniform_int_distribution<int> far(-3000000, 3000000);
    FillTable(count, [&](int slot) {
        // Slots count from 1, so slots 9, 18, 27 and so on lie up to three million pixels
        // off-screen, and tables of eight points or fewer have none.
        const bool offScreen = slot % 9 == 0;
        return offScreen ? TPoint{far(random), far(random)}
                         : TPoint{screen(random), screen(random)};
    });
}

class FastPath : public CoreFixture {};

TEST_F(FastPath, EvaluatorsAgreeWithTheReference) {
    // The trace's own parameters come first, then 200 uniform ones from a fixed seed, so values
    // between the trace's samples are checked too.
    std::vector<double> parameters(TraceParameters().begin(), TraceParameters().end());
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 200; ++i) {
        parameters.push_back(unit(random));
    }
    for (int count : {0, 1, 2, 3, 4, 5, 7, 8, 12, 50, 171, 172, 173}) {
        const unsigned seed = 100 + count;
        FillSeededTable(count, seed);
        // Above 12 points only every 37th parameter is taken (indexes 0, 37, 74, ...) to cut the
        // work on the large tables; smaller tables check every one.
        const std::size_t stride = count > 12 ? 37 : 1;
        for (std::size_t j = 0; j < parameters.size(); j += stride) {
            const double t = parameters[j];
            for (const EvaluatorPair& pair : EvaluatorPairs) {
                for (CurveEvaluator evaluator : {pair.x, pair.y}) {
                    // fast and reference hold the evaluator's result from each path, and the two
                    // 32-bit values must match exactly.
                    const auto [fast, reference] =
                        BothPaths<std::int32_t>([&] { return evaluator(t); });
                    ASSERT_EQ(fast, reference) << pair.name << " of " << count << " points (seed "
                                               << seed << ") at t = " << t;
                }
            }
        }
    }
}

// pair refers into EvaluatorPairs rather than holding a copy; fails says whether the trace must
// end in an error.
struct TraceCase {
    int count;
    const EvaluatorPair& pair;
    bool fails;
};

TEST_F(FastPath, TracesDrawTheSameCallsAndFailTheSameWay) {
    const EvaluatorPair& curve = EvaluatorPairs[0];
    const EvaluatorPair& leading = EvaluatorPairs[1];
    const EvaluatorPair& trailing = EvaluatorPairs[2];
    std::vector<TraceCase> cases;
    // Every pair at counts far below the limit, none of which may fail.
    for (int count : {0, 1, 2, 3, 7, 8, 20, 100}) {
        for (const EvaluatorPair& pair : EvaluatorPairs) {
            cases.push_back({count, pair, false});
        }
    }
    // The last degree that works, 170, and the first that overflows, 171.
    cases.push_back({171, curve, false});
    // At 172 points the whole curve fails but the trailing sub-curve does not; at 173 both the
    // leading and trailing sub-curves fail.
    cases.push_back({172, curve, true});
    cases.push_back({172, trailing, false});
    cases.push_back({173, leading, true});
    cases.push_back({173, trailing, true});

    for (const TraceCase& c : cases) {
        const unsigned seed = 200 + c.count;
        FillSeededTable(c.count, seed);
        const auto [fast, reference] = BothPaths<Drawing>(
            [&] { return DrawingOf(canvas, [&] { TraceCurve(canvas, c.pair.x, c.pair.y); }); });
        // Both the calls and the error must match between the paths before the failure itself is
        // checked.
        ASSERT_EQ(fast, reference)
            << c.pair.name << " of " << c.count << " points (seed " << seed << ")";
        // second is the error text, which is empty when the trace ran to its end.
        EXPECT_EQ(!fast.value->second.empty(), c.fails)
            << c.pair.name << " of " << c.count << " points";
    }
}

struct DiscriminantCase {
    int count;
    int index;
};

// Random tables give drawings of hundreds of lines up to seven points, and
// beyond that mostly the invalid operation of values out of range.
TEST_F(FastPath, DiscriminantSamplesAgreeWithTheReference) {
    // Fixed cases: the empty table, an index equal to the count, and the counts around the limit.
    std::vector<DiscriminantCase> cases = {{0, 0},   {1, 1},     {2, 1},     {2, 2},  {171, 171},
                                           {171, 2}, {172, 172}, {172, 171}, {173, 5}};
    for (int count : {3, 4, 5, 7, 8, 12, 50}) {
        // For count 7 this gives indexes 1, 2, 4, 6 and 7; for count 3 it gives 1, 2, 2, 2, 3, so
        // repeated indexes just run the same case again.
        for (int index : {1, 2, count / 2 + 1, count - 1, count}) {
            cases.push_back({count, index});
        }
    }
    for (const DiscriminantCase& c : cases) {
        const unsigned seed = 300 + c.count;
        FillSeededTable(c.count, seed);
        // DiscriminantIndex is global state that the drawing reads, so it is set for each case
        // before both paths run.
        DiscriminantIndex = c.index;
        const auto [fast, reference] = BothPaths<Drawing>(
            [&] { return DrawingOf(canvas, [&] { DrawDiscriminant(canvas); }); });
        ASSERT_EQ(fast, reference)
            << "point " << c.index << " of " << c.count << " (seed " << seed << ")";
    }
}

} // namespace
