// Dragging a point in the real window: each move erases the curve in white,
// moves the point and draws the curve again in red through it; the release
// turns the held mark black and the next free move redraws the other marks.
// Points at the ends of the 32-bit range show nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "model/ControlPointTable.h"
#include "tests/support/FormFixture.h"
#include "tests/support/PixelPicture.h"

namespace {

class DragTest : public FormFixture {
protected:
    // Paints the top-left corner of the drawing area over in one color.
    void PaintBackdrop(TColor color) {
        TCanvas& canvas = form->Canvas;
        const TColor brush = canvas.Brush.Color;
        canvas.Brush.Color = color;
        canvas.FillRect({0, 0, 40, 40});
        canvas.Brush.Color = brush;
    }
};

// Point 2 at (20, 10) is dragged to (10, 20) and on to (10, 24); point 1 at
// (10, 10) stays. The curve is the segment between them.
TEST_F(DragTest, EachMoveErasesTheOldCurveAndDrawsTheNewOneRedThroughThePointer) {
    PaintBackdrop(clBlue); // white erasing and black marks both show on it
    Click(10, 10);
    Click(20, 10);
    Press(21, 10);
    Move(10, 20, Qt::LeftButton);
    // The white trail of the old segment along y = 10, the old mark of point
    // 2 erased, both marks and the new vertical segment red.
    // clang-format off
    EXPECT_TRUE(ShowsPicture(form->Canvas, 7, 7,
                             {
                                 "BBBBBBBBBBBBBBBB",
                                 "BBRRBBBBBBBB..BB",
                                 "BR..RBBBBBB....B",
                                 "BR.RR..........B",
                                 "BBRRBBBBBBBB..BB",
                                 "BBBRBBBBBBBBBBBB",
                                 "BBBRBBBBBBBBBBBB",
                                 "BBBRBBBBBBBBBBBB",
                                 "BBBRBBBBBBBBBBBB",
                                 "BBBRBBBBBBBBBBBB",
                                 "BBBRBBBBBBBBBBBB",
                                 "BBRRBBBBBBBBBBBB",
                                 "BR.RRBBBBBBBBBBB",
                                 "BR..RBBBBBBBBBBB",
                                 "BBRRBBBBBBBBBBBB",
                                 "BBBBBBBBBBBBBBBB",
                             }));
    // clang-format on
    EXPECT_EQ(form->Canvas.Pen.Color, clRed);
    EXPECT_EQ(form->Canvas.Brush.Color, clWhite);

    Move(10, 24, Qt::LeftButton);
    EXPECT_EQ(ControlPoints[2], (TPoint{10, 24}));
    // clang-format off
    EXPECT_TRUE(ShowsPicture(form->Canvas, 7, 17,
                             {
                                 "BBBRBBB",
                                 "BB.RBBB",
                                 "B..R.BB",
                                 "B..R.BB",
                                 "BB.RBBB",
                                 "BBRRBBB",
                                 "BR.RRBB",
                                 "BR..RBB",
                                 "BBRRBBB",
                                 "BBBBBBB",
                             }));
    // clang-format on

    Release(10, 24);
    EXPECT_EQ(form->Canvas.Pen.Color, clBlack);
    // clang-format off
    EXPECT_TRUE(ShowsPicture(form->Canvas, 7, 21,
                             {
                                 "BB.RBBB",
                                 "BB##BBB",
                                 "B#..#BB",
                                 "B#..#BB",
                                 "BB##BBB",
                             }));
    // clang-format on
    EXPECT_TRUE(errors.empty());
}

TEST_F(DragTest, AFreeMoveRedrawsTheOtherMarksInTheCurrentColors) {
    Click(10, 10);
    Click(20, 10);
    Click(30, 10);
    Press(20, 10);
    Release(20, 10);
    PaintBackdrop(clWhite); // as after the window system repainted the area

    Move(200, 200);
    // Points 1 and 3 come back in black; point 2, grabbed last, does not.
    // clang-format off
    EXPECT_TRUE(ShowsPicture(form->Canvas, 7, 7,
                             {
                                 "..........................",
                                 "..##..................##..",
                                 ".#..#................#..#.",
                                 ".#..#................#..#.",
                                 "..##..................##..",
                                 "..........................",
                             }));
    // clang-format on
    EXPECT_EQ(form->Canvas.Pen.Color, clBlack);
    EXPECT_EQ(ControlPoints[2], (TPoint{20, 10}));
}

TEST_F(DragTest, AMoveAfterTheTableWasEmptiedWhileHoldingDrawsNothing) {
    Click(10, 10);
    Click(20, 10);
    Press(20, 10);
    ClickButton("Button2"); // "Clear all", given from the keyboard with the button still down
    ASSERT_EQ(PointCount, 0);

    Move(50, 50, Qt::LeftButton);
    EXPECT_TRUE(ShowsPicture(form->Canvas, 0, 0, WhitePicture(60, 60)));
    EXPECT_EQ(ControlPoints[2], (TPoint{20, 10}));
    EXPECT_EQ(form->Canvas.Pen.Color, clRed);
}

TEST_F(DragTest, AnOverflowingEraseEndsTheMoveWithThePenWhite) {
    FillTable(172, [](int slot) { return TPoint{100 + 2 * slot, 100}; });
    Press(102, 100);
    ASSERT_FALSE(NothingGrabbed);

    Move(50, 50, Qt::LeftButton);
    EXPECT_EQ(errors, (std::vector<std::string>{"Floating point overflow."}));
    EXPECT_EQ(form->Canvas.Pen.Color, clWhite);
    EXPECT_EQ(ControlPoints[1], (TPoint{102, 100}));
}

// Found by the random run: the mark of a point within two pixels of the
// ends of the 32-bit range was drawn as two lines across the whole drawing
// area. Placed, grabbed, dropped and redrawn there, such a point shows nothing.
class FarPoints : public FormFixture {};

TEST_F(FarPoints, AtTheEndsOf32BitsShowNothing) {
    struct FarPoint {
        const char* name;
        std::int32_t x, y;
    };
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    const FarPoint points[] = {
        {"RightEndOnScreenRow", highest - 1, 200},
        {"RightmostOnScreenRow", highest, 100},
        {"LeftmostOnScreenRow", lowest, 300},
        {"NextToLeftmost", lowest + 1, 50},
        {"BottomEnd", 300, highest - 1},
        {"Topmost", 400, lowest},
        {"Corner", lowest, highest},
    };
    const Picture white = WhitePicture(form->Canvas.Width(), form->Canvas.Height());
    for (const FarPoint& point : points) {
        SCOPED_TRACE(point.name);
        ClickButton("Button2"); // "Clear all": each point on a white area of its own
        Click(point.x, point.y);
        Press(point.x, point.y);
        ASSERT_FALSE(NothingGrabbed);
        Release(point.x, point.y);
        Move(10, 10);
        EXPECT_TRUE(ShowsPicture(form->Canvas, 0, 0, white));
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
