// "Draw Bézier curve" and "Draw n-1 Bezier curves": what they draw, in which
// colors, the pen they leave, and the overflow of a very large table.
#include <gtest/gtest.h>

#include "curves/CurveCommands.h"
#include "model/ControlPointTable.h"
#include "platform/Errors.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/PixelPicture.h"

namespace {

using CurveCommands = CoreFixture;

bool AllWhite(const TCanvas& canvas) {
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.Pixel(x, y) != clWhite) {
                return false;
            }
        }
    }
    return true;
}

// Two points make the segment (1, 2) to (6, 2), drawn in the red pen set beforehand and stopping
// before x 6; the command keeps that color and leaves the pen on the last point.
TEST_F(CurveCommands, BezierCurveIsDrawnInThePenItFinds) {
    SetPoints({{1, 2}, {6, 2}});
    canvas.Pen.Color = clRed;
    DrawBezierCurve(canvas);
    EXPECT_TRUE(ShowsPicture(canvas, 0, 1, {".......", ".RRRRR.", "......."}));
    EXPECT_EQ(canvas.Pen.Color, clRed);
    EXPECT_EQ(canvas.PenPos(), (TPoint{6, 2}));
}

// With three points each sub-curve is a degree-one segment: blue from (1, 1) stopping short of (5,
// 1), which the aqua segment down to (5, 5) then takes.
TEST_F(CurveCommands, SubCurvesOfThreePointsAreTheTwoLegsInBlueThenAqua) {
    SetPoints({{1, 1}, {5, 1}, {5, 5}});
    DrawSubCurves(canvas);
    // clang-format off
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0,
                             {
                                 ".......",
                                 ".BBBBA.",
                                 ".....A.",
                                 ".....A.",
                                 ".....A.",
                                 ".......",
                             }));
    // clang-format on
    EXPECT_TRUE(PenBlackBrushWhite(canvas));
}

TEST_F(CurveCommands, SubCurvesOfFewerThanThreePointsShowNothing) {
    for (const int count : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << count << " points");
        FillTable(count, SlotPoint);
        canvas.Pen.Color = clRed;
        DrawSubCurves(canvas);
        EXPECT_TRUE(AllWhite(canvas));
        EXPECT_EQ(canvas.Pen.Color, clBlack);
    }
}

// 172 points give a curve of degree 171, which overflows before the pen is touched; with 173 the
// sub-curves reach degree 171, and the pen already blue for the leading one shows how far the
// command got, with no pixel drawn.
TEST_F(CurveCommands, TooManyPointsOverflowBeforeAnythingIsDrawn) {
    FillTable(172, SlotPoint);
    canvas.Pen.Color = clRed;
    EXPECT_THROW(DrawBezierCurve(canvas), EOverflow);
    EXPECT_EQ(canvas.Pen.Color, clRed);

    FillTable(173, SlotPoint);
    EXPECT_THROW(DrawSubCurves(canvas), EOverflow);
    EXPECT_EQ(canvas.Pen.Color, clBlue); // the leading sub-curve overflows first
    EXPECT_TRUE(AllWhite(canvas));
}

} // namespace
