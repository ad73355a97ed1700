// The point-list commands: open polygon, closing, clearing the last point or all, the star preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/PointGrab.h"
#include "editing/PointListCommands.h"
#include "model/ControlPointTable.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/PixelPicture.h"

namespace {

class PointListTest : public CoreFixture {
protected:
    // SetUp takes the dirty region once, so NothingDrawn later sees only what the test itself
    // drew.
    void SetUp() override {
        CoreFixture::SetUp();
        canvas.TakeDirtyRegion();
    }
    // A click with nothing held: places the point and draws its mark.
    void Place(std::int32_t x, std::int32_t y) { ReleaseOnDrawingArea(canvas, x, y); }
    bool NothingDrawn() { return canvas.TakeDirtyRegion().empty(); }
    // Copies the slots from first to last inclusive, whether or not they lie within PointCount.
    std::vector<TPoint> Slots(int first, int last) const {
        return std::vector<TPoint>(&ControlPoints[first], &ControlPoints[last] + 1);
    }
};

struct PolygonCase {
    const char* name;
    std::vector<TPoint> points;
    Picture picture; // from (0, 0)
};

class ControlPolygonTest : public PointListTest,
                           public ::testing::WithParamInterface<PolygonCase> {};

TEST_P(ControlPolygonTest, DrawsTheOpenPolygonInBlueAndLeavesBlackOnWhite) {
    const PolygonCase& c = GetParam();
    SetPoints(c.points);
    // The pen is red and the brush aqua beforehand, so the later check shows that the polygon
    // resets them to black and white rather than restoring them.
    canvas.Pen.Color = clRed;
    canvas.Brush.Color = clAqua;
    DrawControlPolygon(canvas);
    // A line leaves its last pixel undrawn. The two-point edge from (1, 1) to (6, 1) covers x = 1
    // to 5, and the three-point polyline stops at (6, 3). Zero or one point draws nothing, and no
    // edge runs back to the start.
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0, c.picture));
    EXPECT_TRUE(PenBlackBrushWhite(canvas));
    // Drawing the polygon leaves the count alone.
    EXPECT_EQ(PointCount, static_cast<int>(c.points.size()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Points, ControlPolygonTest,
                         ::testing::Values(PolygonCase{"None", {}, WhitePicture(8, 6)},
                                           PolygonCase{"One", {{3, 3}}, WhitePicture(8, 6)},
                                           PolygonCase{"Two",
                                                       {{1, 1}, {6, 1}},
                                                       {
                                                           "........",
                                                           ".BBBBB..",
                                                           "........",
                                                           "........",
                                                           "........",
                                                           "........",
                                                       }},
                                           PolygonCase{"ThreeStayOpen",
                                                       {{1, 1}, {6, 1}, {6, 4}},
                                                       {
                                                           "........",
                                                           ".BBBBBB.",
                                                           "......B.",
                                                           "......B.",
                                                           "........",
                                                           "........",
                                                       }}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

// clang-format off
const Picture TrianglePicture = {
    "........",
    ".RRRRRR.",
    "..RR..R.",
    "....RRR.",
    "......R.",
    "........",
};
// clang-format on

TEST_F(PointListTest, ClosingThreePointsTwiceDrawsTheSameTriangleInThePenAsFound) {
    SetPoints({{1, 1}, {6, 1}, {6, 4}});
    canvas.Pen.Color = clRed; // as a grab would have left it

    // Closing appends a copy of slot 1, so the count goes from 3 to 4 with slot 4 at (1, 1). It
    // then draws the polyline through every point, closing edge included, in the red pen it found.
    ClosePolygon(canvas);
    EXPECT_EQ(PointCount, 4);
    EXPECT_EQ(ControlPoints[4], (TPoint{1, 1}));
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0, TrianglePicture));

    // A second close appends another (1, 1). The extra segment has zero length, so the picture is
    // unchanged while the last polyline lists five points.
    ClosePolygon(canvas);
    EXPECT_EQ(PointCount, 5);
    EXPECT_EQ(ControlPoints[5], (TPoint{1, 1}));
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0, TrianglePicture));
    const CanvasCall last{CanvasCall::Polyline, {{1, 1}, {6, 1}, {6, 4}, {1, 1}, {1, 1}}};
    EXPECT_EQ(recorder.calls.back(), last);
    // The pen is found red and left red, unlike the polygon, which resets it.
    EXPECT_EQ(canvas.Pen.Color, clRed);
}

TEST_F(PointListTest, ClosingAnEmptyTableBringsBackWhatSlotOneHolds) {
    // From a count of 0, closing raises the count to 1, bringing slot 1 back into use with what it
    // held, (0, 0) in a fresh table, and nothing is drawn.
    ClosePolygon(canvas);
    EXPECT_EQ(PointCount, 1);
    EXPECT_EQ(ControlPoints[1], (TPoint{0, 0}));
    EXPECT_TRUE(NothingDrawn());

    SetPoints({{40, 50}, {60, 70}});
    PointCount = 0; // as "Clear all" leaves it
    ClosePolygon(canvas);
    EXPECT_EQ(PointCount, 1);
    // Slot 1 comes back as (40, 50), while slot 2 keeps (60, 70) outside the count.
    EXPECT_EQ(Slots(1, 2), (std::vector<TPoint>{{40, 50}, {60, 70}}));
    EXPECT_TRUE(NothingDrawn());
}

TEST_F(PointListTest, ClosingAFullTableDoesNothing) {
    // With every slot in use there is no room to append, so the count, the last slot and the
    // canvas all stay as they were.
    FillTable(MaxControlPoints, SlotPoint);
    ClosePolygon(canvas);
    EXPECT_EQ(PointCount, MaxControlPoints);
    EXPECT_EQ(ControlPoints[MaxControlPoints], (TPoint{200, 400}));
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(NothingDrawn());
}

TEST_F(PointListTest, ClearingTheLastPointErasesOnlyItsMark) {
    Place(3, 3);
    Place(10, 3);
    DrawControlPolygon(canvas);
    canvas.Pen.Color = clRed;
    canvas.Brush.Color = clAqua;

    // Only point 2's mark around (10, 3) is erased, and the blue edge pixels under it, x = 8 and
    // 9, go with it. The edge keeps x = 3 to 7, and point 1's mark stays.
    ClearLastPoint(canvas);
    // clang-format off
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0,
                             {
                                 ".............",
                                 "..##.........",
                                 ".#..#........",
                                 ".#.BBBBB.....",
                                 "..##.........",
                                 ".............",
                             }));
    // clang-format on
    EXPECT_EQ(PointCount, 1);
    // The slot still holds its point; only the count drops.
    EXPECT_EQ(ControlPoints[2], (TPoint{10, 3}));
    // Erasing leaves the pen black and the brush white, not the red and aqua set before.
    EXPECT_TRUE(PenBlackBrushWhite(canvas));
}

TEST_F(PointListTest, ClearingTheLastPointOfAnEmptyTableDoesNothing) {
    canvas.Pen.Color = clRed;
    canvas.Brush.Color = clAqua;
    // With nothing to clear no call is made, and the pen and brush keep their colors.
    ClearLastPoint(canvas);
    EXPECT_EQ(PointCount, 0);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(NothingDrawn());
    EXPECT_EQ(canvas.Pen.Color, clRed);
    EXPECT_EQ(canvas.Brush.Color, clAqua);
}

TEST_F(PointListTest, ClearingTheCopyAfterClosingErasesPointOnesMark) {
    Place(3, 3);
    Place(10, 3);
    Place(10, 8);
    ClosePolygon(canvas);
    // After closing, the last point is the copy of (3, 3), so clearing it erases the mark at point
    // 1's place even though point 1 is still in use. Slot 4 keeps the copy, and point 2's mark at
    // (10, 3) remains.
    ClearLastPoint(canvas);
    EXPECT_EQ(PointCount, 3);
    EXPECT_EQ(Slots(1, 4), (std::vector<TPoint>{{3, 3}, {10, 3}, {10, 8}, {3, 3}}));
    // Point 1's mark is gone; the closing edge and the first edge stay.
    // clang-format off
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0,
                             {
                                 "......",
                                 "......",
                                 "......",
                                 ".....#",
                                 "....##",
                                 "......",
                             }));
    // clang-format on
    EXPECT_TRUE(ShowsPicture(canvas, 8, 1, {".##.", "#..#", "####", ".##."}));
}

TEST_F(PointListTest, ClearAllFillsTheWholeClientAreaAndKeepsTheSlots) {
    Place(3, 3);
    Place(620, 430);
    DrawControlPolygon(canvas);
    SelectedPoint = 2;
    canvas.Pen.Color = clRed;

    // The fill covers the client size given, 758 by 435, in the given color; checking every pixel
    // shows that no part of the canvas lies outside it.
    ClearAll(canvas, 758, 435, clAqua);
    const CanvasCall fill{CanvasCall::FillRect, {{0, 0}, {758, 435}}};
    EXPECT_EQ(recorder.calls.back(), fill);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            ASSERT_EQ(canvas.Pixel(x, y), clAqua) << "at (" << x << ", " << y << ")";
        }
    }
    // Only the count drops to 0: the slots, the selection and the pen stay, the hold is cleared,
    // and the brush is left aqua from the fill.
    EXPECT_EQ(PointCount, 0);
    EXPECT_EQ(Slots(1, 2), (std::vector<TPoint>{{3, 3}, {620, 430}}));
    EXPECT_EQ(SelectedPoint, 2);
    EXPECT_TRUE(NothingGrabbed);
    EXPECT_EQ(canvas.Pen.Color, clRed);
    EXPECT_EQ(canvas.Brush.Color, clAqua);
}

TEST_F(PointListTest, StarPresetStoresSixPointsAndDrawsNothing) {
    // Each slot is first marked (-slot, -slot), so any slot the preset leaves alone shows up, here
    // slots 7 and 8.
    FillTable(0, [](int slot) { return TPoint{-slot, -slot}; });
    SelectedPoint = 3;
    canvas.Pen.Color = clRed;
    canvas.Brush.Color = clAqua;

    // The preset writes slots 1 to 6, with slot 6 one pixel right of slot 1 rather than a copy of
    // it. It sets the count to 6, draws nothing, and leaves the selection, pen and brush as they
    // were.
    LoadStarPreset();
    EXPECT_EQ(Slots(1, 8), (std::vector<TPoint>{{188, 343},
                                                {412, 35},
                                                {412, 415},
                                                {188, 108},
                                                {550, 224},
                                                {189, 343},
                                                {-7, -7},
                                                {-8, -8}}));
    EXPECT_EQ(PointCount, 6);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(NothingDrawn());
    EXPECT_EQ(SelectedPoint, 3);
    EXPECT_EQ(canvas.Pen.Color, clRed);
    EXPECT_EQ(canvas.Brush.Color, clAqua);
}

} // namespace
