// The discriminant curve: the cusp positions of the chosen point, sampled,
// clipped to the fixed window, and the arithmetic errors that end it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/Discriminant.h"
#include "curves/TraceParameters.h"
#include "model/ControlPointTable.h"
#include "platform/Arithmetic.h"
#include "platform/ErrorReporting.h"
#include "tests/support/CoreFixture.h"

namespace {

// The parameter of the given sample (1 is the first).
double SampleParameter(int sample) {
    return DiscriminantParameters()[sample - 1];
}

bool InsideWindow(TPoint point) {
    return 0 < point.X && point.X < 800 && 0 < point.Y && point.Y < 600;
}

CanvasCall MoveTo(TPoint point) {
    return {CanvasCall::MoveTo, {point}};
}
CanvasCall LineTo(TPoint point) {
    return {CanvasCall::LineTo, {point}};
}

class DiscriminantCommand : public CoreFixture {
protected:
    void Run(std::int32_t index) {
        DiscriminantIndex = index;
        RunHandler([this] { DrawDiscriminant(canvas); });
    }

    std::vector<TPoint> LineTargets() const {
        std::vector<TPoint> targets;
        for (const CanvasCall& call : recorder.calls) {
            if (call.kind == CanvasCall::LineTo) {
                targets.push_back(call.points[0]);
            }
        }
        return targets;
    }

    // Lines only ever go to points inside the window; every later move goes
    // to the last sample outside it, where the next line starts.
    void ExpectClipped() const {
        for (std::size_t i = 0; i < recorder.calls.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "call " << i << ": " << recorder.calls[i]);
            const TPoint target = recorder.calls[i].points[0];
            if (recorder.calls[i].kind == CanvasCall::LineTo) {
                EXPECT_TRUE(InsideWindow(target));
            } else if (i > 0) {
                EXPECT_FALSE(InsideWindow(target));
            }
        }
    }
};

struct StationaryCase {
    std::string name;
    std::vector<TPoint> points;
    std::int32_t index;
    TPoint position;
};

void PrintTo(const StationaryCase& c, std::ostream* out) {
    *out << c.name;
}

class StationaryDiscriminant : public DiscriminantCommand,
                               public testing::WithParamInterface<StationaryCase> {};

// Every sample gives the same point: the pen moves there and draws nothing.
TEST_P(StationaryDiscriminant, OnlyMovesThePen) {
    const StationaryCase& c = GetParam();
    SetPoints(c.points);
    Run(c.index);
    EXPECT_EQ(recorder.calls, std::vector<CanvasCall>{MoveTo(c.position)});
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(canvas.Pen.Color, clBlack);
}

const StationaryCase stationaryCases[] = {
    {"TwoPointsLastChosenGivesTheFirst", {{100, 200}, {350, 120}}, 2, {100, 200}},
    {"TwoPointsFirstChosenGivesTheSecond", {{100, 200}, {350, 120}}, 1, {350, 120}},
    {"OnePoint", {{200, 150}}, 1, {0, 0}},
    {"NoPoints", {}, 0, {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StationaryDiscriminant, testing::ValuesIn(stationaryCases),
                         [](const testing::TestParamInfo<StationaryCase>& param) {
                             return param.param.name;
                         });

TEST(DiscriminantParameters, StepFrom0_001To0_989ByExtendedAdditions) {
    const auto& t = DiscriminantParameters();
    EXPECT_EQ(t.front(), 0.001);
    EXPECT_EQ(t[499], 0.5000000000000003);
    EXPECT_EQ(t.back(), 0.9890000000000008);
    for (int k = 0; k < DiscriminantSampleCount; ++k) {
        ASSERT_LT(std::fabs(t[k] - (k + 1) / 1000.0), 8e-16) << "sample " << k + 1;
    }
}

TEST_F(DiscriminantCommand, ThreePointsLastChosenIsARayFromFarOutToNextToPointTwo) {
    SetPoints({{100, 300}, {300, 100}, {500, 500}});
    Run(3);
    ASSERT_GE(recorder.calls.size(), 4u);
    EXPECT_EQ(recorder.calls[0], MoveTo({-199500, 199900})) << "999 times P1 - P2 away from P2";
    EXPECT_EQ(recorder.calls[1], MoveTo({0, 400})) << "the last sample outside, at t = 0.400";
    EXPECT_EQ(recorder.calls[2], LineTo({2, 398}));
    EXPECT_EQ(recorder.calls.back(), LineTo({298, 102}));
    EXPECT_EQ(recorder.Count(CanvasCall::MoveTo), 2);
    for (const TPoint& target : LineTargets()) {
        EXPECT_EQ(target.X + target.Y, 400) << "off the ray at " << target.X << ", " << target.Y;
    }
    ExpectClipped();
    EXPECT_EQ(canvas.Pen.Color, clBlack);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DiscriminantCommand, ThreePointsFirstChosenEndsAtTheSampleNextTo0_989) {
    // The ray P2 + t / (1 - t) (P3 - P2); the chosen slot itself is not read.
    for (const TPoint first : {TPoint{5, 5}, TPoint{-70000, 123456}}) {
        SCOPED_TRACE(testing::Message() << "point 1 at " << first.X << ", " << first.Y);
        recorder.calls.clear();
        SetPoints({first, {300, 300}, {302, 299}});
        Run(1);
        ASSERT_FALSE(recorder.calls.empty());
        EXPECT_EQ(recorder.calls.front(), MoveTo({300, 300}));
        // t / (1 - t) is 82.3 at 0.988, 89.9 at 0.989 and 99 at 0.990.
        EXPECT_EQ(recorder.calls.back(), LineTo({480, 210}));
        EXPECT_EQ(recorder.Count(CanvasCall::MoveTo), 1);
    }
}

TEST_F(DiscriminantCommand, ThreePointsMiddleChosenIsTwoRaysAroundThePole) {
    SetPoints({{200, 200}, {300, 350}, {400, 200}});
    Run(2);
    ASSERT_EQ(recorder.Count(CanvasCall::MoveTo), 2);
    EXPECT_EQ(recorder.calls.front(), MoveTo({200, 200}));
    EXPECT_EQ(recorder.calls.back(), LineTo({402, 200}));
    // Leftwards from next to P1 to the left edge, then in from the right.
    std::size_t entry = 1;
    while (recorder.calls[entry].kind != CanvasCall::MoveTo) {
        ++entry;
    }
    EXPECT_EQ(recorder.calls[entry - 1], LineTo({1, 200}));
    EXPECT_GE(recorder.calls[entry].points[0].X, 800);
    for (std::size_t i = 1; i < recorder.calls.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "call " << i << ": " << recorder.calls[i]);
        EXPECT_EQ(recorder.calls[i].points[0].Y, 200);
        if (i != entry) {
            EXPECT_LT(recorder.calls[i].points[0].X, recorder.calls[i - 1].points[0].X);
        }
    }
    ExpectClipped();
}

TEST_F(DiscriminantCommand, FivePointsThePoleSampleOnlyMovesThePen) {
    SetPoints({{100, 100}, {200, 300}, {300, 100}, {400, 300}, {500, 150}});
    DiscriminantIndex = 3;
    // At the sample next to the pole t = 0.5 the divisor is -2^-52: the point
    // is the numerator times -2^52, about 2.25e17 and 1.4e16, wrapped.
    const TPoint pole{CuspX(ControlPoints, 2, SampleParameter(500)),
                      CuspY(ControlPoints, 2, SampleParameter(500))};
    ASSERT_EQ(pole, (TPoint{448, 96})) << "the stray sample falls inside the window";
    const TPoint beforePole{CuspX(ControlPoints, 2, SampleParameter(499)),
                            CuspY(ControlPoints, 2, SampleParameter(499))};

    Run(3);
    EXPECT_TRUE(errors.empty());
    ASSERT_GE(recorder.calls.size(), 4u);
    EXPECT_EQ(recorder.calls[1], MoveTo(beforePole));
    EXPECT_EQ(recorder.calls[2].kind, CanvasCall::MoveTo) << "no line from the stray sample";
    for (const TPoint& target : LineTargets()) {
        EXPECT_NE(target, pole) << "a line to the stray sample";
    }
    ExpectClipped();
    EXPECT_EQ(canvas.Pen.Color, clBlack);
}

TEST_F(DiscriminantCommand, EightPointsValueBeyondTheIntegerRangeEndsTheCommandWithRedPen) {
    std::vector<TPoint> points = SevenPoints;
    points.push_back(points.front()); // "Close polygon"
    SetPoints(points);
    Run(8);
    EXPECT_EQ(errors, std::vector<std::string>{"Invalid floating point operation."});
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(canvas.Pen.Color, clRed);
}

TEST_F(DiscriminantCommand, SevenPointsLastChosenWrapsTheFirstValueWithoutError) {
    SetPoints(SevenPoints);
    Run(7);
    EXPECT_TRUE(errors.empty());
    ASSERT_FALSE(recorder.calls.empty());
    // The values are about -5e16 and 2e17: their low 32 bits depend on every
    // rounding of the sum, so this pins the order of the operations.
    EXPECT_EQ(recorder.calls[0], MoveTo({-2053926885, 117702609}));
    EXPECT_EQ(canvas.Pen.Color, clBlack);
}

TEST_F(DiscriminantCommand, AVanishingDivisorIsADivisionByZero) {
    SetPoints({{100, 100}, {200, 300}, {300, 100}, {400, 300}, {500, 150}});
    DiscriminantIndex = 3;
    EXPECT_THROW(CuspX(ControlPoints, 2, 0.5), EZeroDivide);
    SetPoints({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    EXPECT_THROW(CuspX(ControlPoints, 2, 0.5), EInvalidOp) << "0 / 0";
}

// Seventeen points, the least that has one: the sample next to the pole
// 2/16 (the 125th, t = 0.12500000000000008) makes the divisor exactly zero.
TEST_F(DiscriminantCommand, SeventeenPointsReachAnExactlyZeroDivisorAtThe125thSample) {
    std::vector<TPoint> points = SevenPoints;
    points.resize(17, points.front()); // ten "Close polygon" copies of point 1
    SetPoints(points);
    Run(3);
    EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero."});
    EXPECT_EQ(canvas.Pen.Color, clRed);
    double t = 0.001;
    for (int sample = 1; sample < 125; ++sample) {
        t = static_cast<double>(static_cast<Extended>(t) + 0.001);
    }
    EXPECT_EQ(t, 0.12500000000000008);
    EXPECT_THROW(CuspX(ControlPoints, 2, t), EZeroDivide);
}

struct IndexCase {
    std::int32_t count;
    std::int32_t index;
};

// Point DiscriminantIndex has no formula: nothing is drawn, nothing shown.
TEST_F(DiscriminantCommand, IndexWithoutAFormulaDrawsNothing) {
    const IndexCase cases[] = {{3, 4},         {3, 0}, {3, -1}, {2, 3}, {7, INT32_MIN},
                               {7, INT32_MAX}, {1, 4}, {1, 0},  {0, 4}, {0, 1}};
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " points, index " << c.index);
        ResetControlPointTable();
        FillTable(c.count, [](int slot) { return TPoint{100 + slot, 300 - slot}; });
        canvas.Pen.Color = clRed;
        recorder.calls.clear();
        Run(c.index);
        EXPECT_TRUE(recorder.calls.empty());
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(canvas.Pen.Color, clBlack);
        EXPECT_EQ(DiscriminantIndex, c.index);
    }
}

} // namespace
