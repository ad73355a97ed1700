// The two curve buttons in the real window: the colors they draw in and
// leave behind, in ordinary use and after an overflow ended one of them.
#include <gtest/gtest.h>

#include "model/ControlPointTable.h"
#include "tests/support/FormFixture.h"

namespace {

class CurveButtonsTest : public FormFixture {
protected:
    void PlaceThreePoints() {
        for (const TPoint& point : Triangle) {
            Click(point.X, point.Y);
        }
    }
    TColor Pixel(int x, int y) const { return form->Canvas.Pixel(x, y); }
    TColor Pen() const { return form->Canvas.Pen.Color; }
};

TEST_F(CurveButtonsTest, BezierCurveInBlackAfterPlacingAndDragging) {
    PlaceThreePoints();
    Press(300, 100);
    Move(310, 100, Qt::LeftButton);
    Move(300, 100, Qt::LeftButton);
    Release(300, 100);
    ClickButton("Button5");
    EXPECT_EQ(Pixel(200, 200), clBlack); // the curve at t = 1/2
    EXPECT_EQ(Pen(), clBlack);
    EXPECT_TRUE(errors.empty());
}

TEST_F(CurveButtonsTest, SubCurvesInBlueAndAquaLeaveThePenBlack) {
    PlaceThreePoints();
    ClickButton("Button8");
    EXPECT_EQ(Pixel(150, 200), clBlue); // middle of the leg from point 1 to point 2
    EXPECT_EQ(Pixel(250, 200), clAqua); // middle of the leg from point 2 to point 3
    EXPECT_EQ(Pixel(200, 300), clAqua); // where they meet, the trailing one on top
    EXPECT_EQ(Pen(), clBlack);
    EXPECT_TRUE(errors.empty());
}

TEST_F(CurveButtonsTest, AnOverflowShowsItsMessageAndLeavesThePenBlueForTheNextCurve) {
    FillTable(173, [](int slot) { return TPoint{100 + slot, 400}; });
    ClickButton("Button8");
    EXPECT_EQ(errors, (std::vector<std::string>{"Floating point overflow."}));
    EXPECT_EQ(Pen(), clBlue);
    EXPECT_EQ(Pixel(101, 400), clWhite);

    ClickButton("Button5");
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(Pen(), clBlue);

    PointCount = 0; // the points removed again
    PlaceThreePoints();
    ClickButton("Button5");
    EXPECT_EQ(Pixel(200, 200), clBlue);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(CurveButtonsTest, BezierCurveWhileAPointIsHeldIsRed) {
    PlaceThreePoints();
    Press(100, 100);
    ClickButton("Button5");
    EXPECT_EQ(Pixel(200, 200), clRed);
    EXPECT_EQ(Pen(), clRed);
}

} // namespace
