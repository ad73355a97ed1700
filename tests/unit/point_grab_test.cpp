// Placing points with a release and grabbing them with a press.
#include <gtest/gtest.h>

#include "editing/PointGrab.h"
#include "model/ControlPointTable.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/PixelPicture.h"

namespace {

struct HitCase {
    int x, y;
    bool hit;
};

// One pixel off in x, in y or in both still hits, and two pixels off in either misses, so the mark
// is the 3 by 3 square centred on the point.
TEST(HitsPointMark, OnlyTheThreeByThreePixelsAroundThePoint) {
    const TPoint point{100, 100};
    const HitCase cases[] = {
        {100, 100, true},  {101, 99, true},  {99, 101, true},   {101, 101, true},
        {102, 100, false}, {98, 100, false}, {100, 102, false}, {100, 98, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "press at " << c.x << ", " << c.y);
        EXPECT_EQ(HitsPointMark(point, c.x, c.y), c.hit);
    }
}

TEST(HitsPointMark, PointsAtTheEndsOfTheIntegerRange) {
    EXPECT_TRUE(HitsPointMark({INT32_MAX, INT32_MIN}, INT32_MAX, INT32_MIN));
    // The two x values are 2^32 - 1 apart; a difference taken in 32 bits would wrap to -1 and look
    // adjacent, so this press must miss.
    EXPECT_FALSE(HitsPointMark({INT32_MIN, 0}, INT32_MAX, 0));
}

class PointGrab : public CoreFixture {};

// With nothing held, a release appends the point as slot 1 and draws its mark, whose picture
// starts two pixels up and to the left of the point.
TEST_F(PointGrab, ReleaseWithNothingHeldPlacesABlackMark) {
    ReleaseOnDrawingArea(canvas, 50, 40);
    EXPECT_EQ(PointCount, 1);
    EXPECT_EQ(ControlPoints[1], (TPoint{50, 40}));
    EXPECT_TRUE(ShowsPicture(canvas, 48, 38, BlackMark));
    EXPECT_TRUE(NothingGrabbed);
}

// The mark is drawn in whatever pen is set, and the pen is not reset afterward.
TEST_F(PointGrab, NewMarkTakesThePenAsItIs) {
    canvas.Pen.Color = clRed;
    ReleaseOnDrawingArea(canvas, 50, 40);
    EXPECT_TRUE(ShowsPicture(canvas, 48, 38, RedMark));
    EXPECT_EQ(canvas.Pen.Color, clRed);
}

TEST_F(PointGrab, PressOnAPointGrabsItRedAndReleaseDropsItBlack) {
    SetPoints({{50, 40}, {80, 40}});
    // (81, 39) is one pixel from (80, 40) on each axis, inside point 2's mark, so point 2 is
    // grabbed and redrawn in red.
    PressOnDrawingArea(canvas, 81, 39);
    EXPECT_FALSE(NothingGrabbed);
    EXPECT_EQ(SelectedPoint, 2);
    EXPECT_EQ(canvas.Pen.Color, clRed);
    EXPECT_TRUE(ShowsPicture(canvas, 78, 38, RedMark));

    // The drop does not move the point: it stays at (80, 40) even though the release came a pixel
    // away.
    ReleaseOnDrawingArea(canvas, 81, 39);
    EXPECT_TRUE(NothingGrabbed);
    EXPECT_EQ(PointCount, 2) << "a drop places no point";
    EXPECT_EQ(ControlPoints[2], (TPoint{80, 40}));
    EXPECT_EQ(canvas.Pen.Color, clBlack);
    EXPECT_TRUE(ShowsPicture(canvas, 78, 38, BlackMark));
}

TEST_F(PointGrab, TheLowerIndexWinsWhereMarksOverlap) {
    // (51, 50) is within one pixel of both (50, 50) and (51, 51); point 2 is chosen over point 3.
    SetPoints({{60, 60}, {50, 50}, {51, 51}});
    PressOnDrawingArea(canvas, 51, 50);
    EXPECT_EQ(SelectedPoint, 2);
}

TEST_F(PointGrab, PressOnNothingChangesNothingButTheHold) {
    SetPoints({{50, 50}});
    // A hold is set by hand to show that a miss only clears the hold, leaving the selection, the
    // pen and the canvas alone.
    SelectedPoint = 1;
    NothingGrabbed = false;
    canvas.Pen.Color = clBlue;
    PressOnDrawingArea(canvas, 200, 200);
    EXPECT_TRUE(NothingGrabbed);
    EXPECT_EQ(SelectedPoint, 1);
    EXPECT_EQ(canvas.Pen.Color, clBlue);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(PointGrab, SevenPointsAreTheLimitOfClicking) {
    // Places points at x = 20, 40, ..., 140 on row 30, so (60, 30) is point 3.
    for (int i = 1; i <= 7; ++i) {
        ReleaseOnDrawingArea(canvas, 20 * i, 30);
    }
    PressOnDrawingArea(canvas, 60, 30); // grab point 3 and drop it
    ReleaseOnDrawingArea(canvas, 60, 30);
    canvas.Pen.Color = clBlue;

    // With seven points the release places no eighth point: it turns the pen black and draws
    // nothing at (300, 300).
    ReleaseOnDrawingArea(canvas, 300, 300);
    EXPECT_EQ(PointCount, 7);
    EXPECT_EQ(canvas.Pen.Color, clBlack) << "the release takes the dropping path";
    EXPECT_TRUE(ShowsPicture(canvas, 298, 298, WhitePicture(4, 4)));
    EXPECT_TRUE(ShowsPicture(canvas, 58, 28, BlackMark));
}

TEST_F(PointGrab, DropBeforeAnyGrabDrawsNothing) {
    SetPoints({{10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}, {60, 10}, {70, 10}});
    canvas.Pen.Color = clRed;
    // Even when nothing was ever grabbed, a release at seven points turns the pen black without
    // making a single canvas call.
    ReleaseOnDrawingArea(canvas, 300, 300);
    EXPECT_EQ(canvas.Pen.Color, clBlack);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(PointGrab, PointsBeyondSevenCanBeGrabbed) {
    // Point 8 repeats point 1 at (10, 10), and point 9 shows that the search goes past seven.
    SetPoints(
        {{10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}, {60, 10}, {70, 10}, {10, 10}, {90, 90}});
    PressOnDrawingArea(canvas, 90, 90);
    EXPECT_EQ(SelectedPoint, 9);
    PressOnDrawingArea(canvas, 10, 10);
    EXPECT_EQ(SelectedPoint, 1) << "the copy of point 1 never wins over point 1";
}

TEST_F(PointGrab, AfterClearingTheSelectionNamesTheSlotItHad) {
    SetPoints({{10, 10}, {20, 20}});
    PressOnDrawingArea(canvas, 20, 20);
    ReleaseOnDrawingArea(canvas, 20, 20);
    PointCount = 0; // as "Clear all" leaves it
    // From a count of 0, the two releases write slots 1 and 2 again, overwriting (10, 10) and (20,
    // 20).
    ReleaseOnDrawingArea(canvas, 100, 100);
    ReleaseOnDrawingArea(canvas, 200, 100);
    EXPECT_EQ(SelectedPoint, 2);
    EXPECT_EQ(ControlPoints[SelectedPoint], (TPoint{200, 100}));
}

} // namespace
