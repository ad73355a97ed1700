// The curve of the control points and its two sub-curves of one degree less,
// evaluated at single parameters: which points each one uses, pixel rounding
// with ties to even, exact end points for every degree, and the overflow
// from degree 171 on.
#include <gtest/gtest.h>

#include <vector>

#include "curves/CurveEvaluators.h"
#include "model/ControlPointTable.h"
#include "platform/Errors.h"
#include "tests/support/CoreFixture.h"

namespace {

// The x and y evaluators of one curve, called with the same parameter by Evaluate.
struct EvaluatorPair {
    CurveEvaluator x, y;
};
const EvaluatorPair Curve{CurveX, CurveY};
const EvaluatorPair Leading{LeadingSubCurveX, LeadingSubCurveY};
const EvaluatorPair Trailing{TrailingSubCurveX, TrailingSubCurveY};

TPoint Evaluate(const EvaluatorPair& pair, double t) {
    return {pair.x(t), pair.y(t)};
}

// The table to load, the curve to evaluate, its parameter and the pixel expected.
struct EvaluatorCase {
    const char* name;
    std::vector<TPoint> points;
    EvaluatorPair pair;
    double t;
    TPoint expected;
};

class Evaluators : public CoreFixture, public ::testing::WithParamInterface<EvaluatorCase> {};

TEST_P(Evaluators, GiveThePixelOfTheCurveAtT) {
    const EvaluatorCase& c = GetParam();
    SetPoints(c.points);
    EXPECT_EQ(Evaluate(c.pair, c.t), c.expected);
}

const std::vector<TPoint> ClosedTable{{100, 300}, {150, 100}, {250, 80}, {100, 300}};

// Worked values: two points at t = 0.25 give 10 + 25 = 35 and 20 + 50 = 70; the ties 1.5, 0.5 and
// -4.5 round to 2, 0 and -4, and y = -0.5 to 0. An empty table gives (0, 0), as do the sub-curves
// of one point, having no terms.
INSTANTIATE_TEST_SUITE_P(
    Curves, Evaluators,
    ::testing::Values(
        EvaluatorCase{"EmptyTableCurve", {}, Curve, 0.5, {0, 0}},
        EvaluatorCase{"EmptyTableLeading", {}, Leading, 0.5, {0, 0}},
        EvaluatorCase{"EmptyTableTrailing", {}, Trailing, 0.5, {0, 0}},
        EvaluatorCase{"OnePointCurve", {{37, -5}}, Curve, 0.3, {37, -5}},
        EvaluatorCase{"OnePointLeadingHasNoTerms", {{37, -5}}, Leading, 0.3, {0, 0}},
        EvaluatorCase{"OnePointTrailingHasNoTerms", {{37, -5}}, Trailing, 0.3, {0, 0}},
        EvaluatorCase{"TwoPointsCurveIsTheSegment", {{10, 20}, {110, 220}}, Curve, 0.25, {35, 70}},
        EvaluatorCase{"TwoPointsLeadingIsPoint1", {{10, 20}, {110, 220}}, Leading, 0.7, {10, 20}},
        EvaluatorCase{
            "TwoPointsTrailingIsPoint2", {{10, 20}, {110, 220}}, Trailing, 0.7, {110, 220}},
        EvaluatorCase{"ThreePointsAtHalf", Triangle, Curve, 0.5, {200, 200}},
        EvaluatorCase{"TieRoundsUpToEven", {{0, 0}, {3, 0}}, Curve, 0.5, {2, 0}},
        EvaluatorCase{"TieRoundsDownToEven", {{0, 0}, {1, 0}}, Curve, 0.5, {0, 0}},
        EvaluatorCase{"NegativeTiesRoundToEven", {{0, 0}, {-9, -1}}, Curve, 0.5, {-4, 0}},
        EvaluatorCase{
            "JustAboveTheTieRoundsUp", {{0, 0}, {1, 0}}, Curve, 0.5000000000000003, {1, 0}},
        EvaluatorCase{"ClosedCurveStartsAtPoint1", ClosedTable, Curve, 0.0, {100, 300}},
        EvaluatorCase{"ClosedCurveEndsAtPoint1", ClosedTable, Curve, 1.0, {100, 300}},
        EvaluatorCase{"SevenPointsCurve", SevenPoints, Curve, 0.3, {223, 138}},
        EvaluatorCase{"SevenPointsLeading", SevenPoints, Leading, 0.3, {200, 141}},
        EvaluatorCase{"SevenPointsTrailing", SevenPoints, Trailing, 0.3, {276, 130}},
        EvaluatorCase{"SevenPointsCurveLate", SevenPoints, Curve, 0.777, {434, 247}},
        EvaluatorCase{"LeadingEndsAtTheLastButOnePoint", SevenPoints, Leading, 1.0, {500, 300}},
        EvaluatorCase{"TrailingStartsAtPoint2", SevenPoints, Trailing, 0.0, {150, 100}}),
    [](const ::testing::TestParamInfo<EvaluatorCase>& param) { return param.param.name; });

// Distinct points, so that an end point taken from the wrong slot shows.
TPoint DistinctPoint(int slot) {
    // Slot 1 gives (4, 993), and no two slots share either coordinate.
    return {3 * slot + 1, 1000 - 7 * slot};
}

using CurveEnds = CoreFixture;

// The whole curve is checked up to 171 points, degree 170; the sub-curves, one degree less, up to
// all 172. Leading runs from point 1 to the last but one, trailing from point 2 to the last.
TEST_F(CurveEnds, AreExactlyTheFirstAndLastPointsUsedForEveryDegreeUpTo170) {
    for (int count = 1; count <= 172; ++count) {
        SCOPED_TRACE(testing::Message() << count << " points");
        FillTable(count, DistinctPoint);
        if (count <= 171) {
            ASSERT_EQ(Evaluate(Curve, 0.0), DistinctPoint(1));
            ASSERT_EQ(Evaluate(Curve, 1.0), DistinctPoint(count));
        }
        if (count >= 2) {
            ASSERT_EQ(Evaluate(Leading, 0.0), DistinctPoint(1));
            ASSERT_EQ(Evaluate(Leading, 1.0), DistinctPoint(count - 1));
            ASSERT_EQ(Evaluate(Trailing, 0.0), DistinctPoint(2));
            ASSERT_EQ(Evaluate(Trailing, 1.0), DistinctPoint(count));
        }
    }
}

// With 172 points the curve, degree 171, overflows even at t = 0, while both sub-curves of degree
// 170 still evaluate; one more point takes them to 171 and they overflow at their ends too.
TEST_F(CurveEnds, Degree171OverflowsTheFactorials) {
    FillTable(172, DistinctPoint);
    EXPECT_THROW(CurveX(0.0), EOverflow);
    EXPECT_THROW(CurveY(0.5), EOverflow);
    EXPECT_NO_THROW(LeadingSubCurveX(0.5));
    EXPECT_NO_THROW(TrailingSubCurveY(0.5));

    FillTable(173, DistinctPoint);
    EXPECT_THROW(LeadingSubCurveX(0.0), EOverflow);
    EXPECT_THROW(TrailingSubCurveY(1.0), EOverflow);
}

} // namespace
