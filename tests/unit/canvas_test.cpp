// The canvas's pixel rules: line end points, marks, polylines, fills, and
// clipping that keeps exactly the pixels of the unclipped figure.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "tests/support/PixelPicture.h"

namespace {

// A line drawn from `from` to `to`, with the picture expected in the window whose top-left
// character is the pixel (left, top).
struct LineCase {
    const char* name;
    TPoint from, to;
    int left, top;
    Picture expected;
};

class LinePixels : public ::testing::TestWithParam<LineCase> {};

// Each line covers its start pixel and stops one short of `to`: Horizontal, (2, 2) to (6, 2),
// fills x 2 to 5, while its leftward twin fills x 3 to 6. ShallowSlope, (0, 0) to (5, 2), takes
// two pixels per row and leaves out (5, 2). ZeroLength draws nothing, and the pen always ends on
// `to`.
TEST_P(LinePixels, StopBeforeTheEndPixel) {
    const LineCase& c = GetParam();
    TCanvas canvas(20, 20);
    canvas.MoveTo(c.from.X, c.from.Y);
    canvas.LineTo(c.to.X, c.to.Y);
    EXPECT_TRUE(ShowsPicture(canvas, c.left, c.top, c.expected));
    EXPECT_EQ(canvas.PenPos(), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, LinePixels,
    ::testing::Values(
        LineCase{"Horizontal", {2, 2}, {6, 2}, 1, 1, {".......", ".####..", "......."}},
        LineCase{"LeftwardsHorizontal", {6, 2}, {2, 2}, 1, 1, {".......", "..####.", "......."}},
        LineCase{"Vertical", {2, 2}, {2, 5}, 1, 1, {"...", ".#.", ".#.", ".#.", "..."}},
        LineCase{"ShallowSlope", {0, 0}, {5, 2}, 0, 0, {"##....", "..##..", "....#."}},
        LineCase{"SteepSlope", {0, 0}, {1, 3}, 0, 0, {"#.", "#.", ".#", ".."}},
        LineCase{"Diagonal", {1, 1}, {4, 4}, 0, 0, {".....", ".#...", "..#..", "...#.", "....."}},
        LineCase{
            "UpwardsDiagonal", {4, 4}, {1, 1}, 0, 0, {".....", ".....", "..#..", "...#.", "....#"}},
        LineCase{"ZeroLength", {3, 3}, {3, 3}, 2, 2, {"...", "...", "..."}},
        LineCase{"SinglePixel", {3, 3}, {4, 3}, 2, 2, {"...", ".#.", "..."}}),
    [](const ::testing::TestParamInfo<LineCase>& line) { return std::string(line.param.name); });

// Each LineTo takes the pen color current at its call; the blue segment starts on (4, 1), the
// pixel the red one left out, so red covers x 1 to 3 and blue x 4 to 6 without overlap.
TEST(CanvasPen, LinesTakeThePenColorAndMoveToDrawsNothing) {
    TCanvas canvas(10, 3);
    canvas.MoveTo(1, 1);
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0, {"..........", "..........", ".........."}));
    canvas.Pen.Color = clRed;
    canvas.LineTo(4, 1);
    canvas.Pen.Color = clBlue;
    canvas.LineTo(7, 1);
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0, {"..........", ".RRRBBB...", ".........."}));
}

// The box (3, 3) to (7, 7) covers pixels 3 to 6 on both axes, right and bottom excluded: a four by
// four outline with cut corners in the pen color. The first call leaves the inside white; with a
// blue brush the same call fills the four inner pixels.
TEST(CanvasMark, PointMarkIsAFourPixelCircle) {
    TCanvas canvas(10, 10);
    canvas.Pen.Color = clRed;
    canvas.Ellipse(3, 3, 7, 7); // the mark of the point (5, 5)
    EXPECT_TRUE(
        ShowsPicture(canvas, 2, 2, {"......", "..RR..", ".R..R.", ".R..R.", "..RR..", "......"}));
    canvas.Brush.Color = clBlue;
    canvas.Ellipse(3, 3, 7, 7);
    EXPECT_TRUE(ShowsPicture(canvas, 3, 3, {".RR.", "RBBR", "RBBR", ".RR."}));
}

TEST(CanvasMark, EllipseNeitherUsesNorMovesThePen) {
    TCanvas canvas(10, 10);
    canvas.MoveTo(1, 1);
    canvas.Ellipse(3, 3, 7, 7);
    EXPECT_EQ(canvas.PenPos(), (TPoint{1, 1}));
}

// Only the lower-right quarter of the mark at (-2, -2) to (2, 2) falls on the raster, keeping the
// outline pixels (1, 0) and (0, 1).
TEST(CanvasMark, MarkAtTheEdgeIsCut) {
    TCanvas canvas(4, 4);
    canvas.Ellipse(-2, -2, 2, 2); // the mark of (0, 0)
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0, {".#..", "#...", "....", "...."}));
}

// The count is the index of the last point, so 2 joins all three; the last end pixel (5, 4) stays
// white, nothing closes back to (1, 1), and the pen stays at (7, 5).
TEST(CanvasPolyline, JoinsPointsWithoutClosingOrTouchingThePen) {
    TCanvas canvas(8, 6);
    canvas.MoveTo(7, 5);
    const TPoint points[] = {{1, 1}, {5, 1}, {5, 4}};
    canvas.Polyline(points, 2);
    EXPECT_TRUE(ShowsPicture(
        canvas, 0, 0, {"........", ".#####..", ".....#..", ".....#..", "........", "........"}));
    EXPECT_EQ(canvas.PenPos(), (TPoint{7, 5}));
}

// A count of 0 names one point and -1 names none; neither yields a segment.
TEST(CanvasPolyline, OnePointOrNoneDrawsNothing) {
    TCanvas canvas(4, 4);
    const TPoint point[] = {{1, 1}};
    canvas.Polyline(point, 0);
    canvas.Polyline(point, -1);
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0, WhitePicture(4, 4)));
}

// TRect{1, 1, 4, 3} fills columns 1 to 3 and rows 1 and 2.
TEST(CanvasFill, IncludesLeftAndTopExcludesRightAndBottom) {
    TCanvas canvas(6, 5);
    canvas.Brush.Color = clBlack;
    canvas.FillRect(TRect{1, 1, 4, 3});
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0, {"......", ".###..", ".###..", "......", "......"}));
}

TEST(CanvasFill, ClipsToTheRaster) {
    TCanvas canvas(3, 2);
    canvas.Brush.Color = clBlack;
    canvas.FillRect(TRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0, {"###", "###"}));
}

// Rows of different colors in every column, so that a row moved to the
// wrong place or by the wrong amount shows.
void PaintPicture(TCanvas& canvas, const Picture& picture) {
    // Each character picks the color at its index in names; each pixel is a one-pixel FillRect,
    // relying on the fill rule above.
    const TColor colors[] = {clBlack, clRed, clBlue, clAqua};
    const char names[] = "#RBA";
    for (int y = 0; y < static_cast<int>(picture.size()); ++y) {
        for (int x = 0; x < static_cast<int>(picture[y].size()); ++x) {
            canvas.Brush.Color = colors[std::string(names).find(picture[y][x])];
            canvas.FillRect(TRect{x, y, x + 1, y + 1});
        }
    }
}

struct ResizeCase {
    const char* name;
    int width, height;
    Picture expected;
};

class CanvasResize : public ::testing::TestWithParam<ResizeCase> {};

// The overlap of old and new size keeps its pixels at the same coordinates; every pixel beyond the
// old 4 x 3 raster comes out white.
TEST_P(CanvasResize, KeepsThePixelsThatStayAndWhitensTheNewOnes) {
    const ResizeCase& c = GetParam();
    TCanvas canvas(4, 3);
    PaintPicture(canvas, {"#RBA", "RBA#", "BA#R"});
    canvas.Resize(c.width, c.height);
    EXPECT_EQ(canvas.Width(), c.width);
    EXPECT_EQ(canvas.Height(), c.height);
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0, c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    CanvasRaster, CanvasResize,
    ::testing::Values(ResizeCase{"WiderAndTaller", 6, 4, {"#RBA..", "RBA#..", "BA#R..", "......"}},
                      ResizeCase{"NarrowerAndShorter", 2, 2, {"#R", "RB"}},
                      ResizeCase{"WiderAndShorter", 6, 2, {"#RBA..", "RBA#.."}},
                      ResizeCase{"NarrowerAndTaller", 3, 5, {"#RB", "RBA", "BA#", "...", "..."}},
                      ResizeCase{"TallerOnly", 4, 4, {"#RBA", "RBA#", "BA#R", "...."}},
                      ResizeCase{"WiderOnly", 5, 3, {"#RBA.", "RBA#.", "BA#R."}},
                      ResizeCase{"NarrowerOnly", 3, 3, {"#RB", "RBA", "BA#"}},
                      ResizeCase{"OneColumn", 1, 3, {"#", "R", "B"}},
                      ResizeCase{"Unchanged", 4, 3, {"#RBA", "RBA#", "BA#R"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A raster of no pixels has no bits, so growing it again keeps nothing of the earlier picture.
TEST(CanvasRaster, ResizedToNothingComesBackWhite) {
    TCanvas canvas(4, 3);
    PaintPicture(canvas, {"#RBA", "RBA#", "BA#R"});
    canvas.Resize(0, 0);
    EXPECT_EQ(canvas.Bits(), nullptr);
    canvas.Resize(4, 3);
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0, {"....", "....", "...."}));
}

// A limit below the current size crops at once to the top-left 3 x 2; a later Resize is clamped
// per axis, width to 3 while height 1 is under the limit.
TEST(CanvasRaster, GrowsNoLargerThanItsSizeLimit) {
    TCanvas canvas(4, 3);
    PaintPicture(canvas, {"#RBA", "RBA#", "BA#R"});
    canvas.SetSizeLimit(3, 2);
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0, {"#RB", "RBA"}));
    canvas.Resize(100, 1);
    EXPECT_EQ(canvas.Width(), 3);
    EXPECT_EQ(canvas.Height(), 1);
}

// Tiles are 32 pixels square: the line on row 3 marks the tile at the origin, the ellipse at 40 to
// 44 the next one diagonally. Taking the region empties it, and a line wholly outside marks no
// tile.
TEST(CanvasRaster, DirtyRegionIsTheTilesOfWhatWasDrawnThenResets) {
    TCanvas canvas(100, 70);
    canvas.TakeDirtyRegion();
    canvas.MoveTo(2, 3);
    canvas.LineTo(6, 3);
    canvas.Ellipse(40, 40, 44, 44);
    EXPECT_EQ(canvas.TakeDirtyRegion(), (std::vector<TRect>{{0, 0, 32, 32}, {32, 32, 64, 64}}));
    EXPECT_TRUE(canvas.TakeDirtyRegion().empty());
    canvas.MoveTo(-50, -50);
    canvas.LineTo(-10, -40); // wholly outside
    EXPECT_TRUE(canvas.TakeDirtyRegion().empty());
}

// The pixels a line shows on a small raster must be exactly those of the
// same line on a raster large enough to hold it whole.
std::set<std::pair<int, int>> VisiblePixels(const TCanvas& canvas, int dx, int dy) {
    // Collects the non-white pixels, shifted by (dx, dy) into another raster's coordinates.
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.Pixel(x, y) != clWhite) {
                pixels.insert({x + dx, y + dy});
            }
        }
    }
    return pixels;
}

// Coordinates from -60 to 100 shifted by 100 land in 40 to 200, so the 260 x 260 raster holds each
// line whole; its pixels inside the 40 x 30 window are what the clipped raster must show.
TEST(CanvasClipping, ClippedLineKeepsThePixelsOfTheWholeLine) {
    const unsigned seed = 20261216;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coordinate(-60, 100);
    for (int round = 0; round < 2000; ++round) {
        const TPoint from{coordinate(random), coordinate(random)};
        const TPoint to{coordinate(random), coordinate(random)};
        TCanvas whole(260, 260); // offset by 100 so the whole line fits
        whole.MoveTo(from.X + 100, from.Y + 100);
        whole.LineTo(to.X + 100, to.Y + 100);
        std::set<std::pair<int, int>> expected;
        for (const auto& [x, y] : VisiblePixels(whole, -100, -100)) {
            if (x >= 0 && x < 40 && y >= 0 && y < 30) {
                expected.insert({x, y});
            }
        }
        TCanvas clipped(40, 30);
        clipped.MoveTo(from.X, from.Y);
        clipped.LineTo(to.X, to.Y);
        ASSERT_EQ(VisiblePixels(clipped, 0, 0), expected)
            << "seed " << seed << ": line (" << from.X << ", " << from.Y << ") to (" << to.X << ", "
            << to.Y << ")";
    }
}

// Lines from the ends of the 32-bit range: the visible pixels follow the
// exact slope; nothing overflows.
TEST(CanvasClipping, LinesFromTheEndsOfTheIntegerRange) {
    // The diagonal from corner to corner of the range has slope exactly 1, so it crosses the
    // raster on the pixels (k, k).
    TCanvas canvas(8, 8);
    canvas.MoveTo(INT_MIN, 4);
    canvas.LineTo(INT_MAX, 4);
    EXPECT_TRUE(ShowsPicture(canvas, 0, 3, {"........", "########", "........"}));

    TCanvas diagonal(4, 4);
    diagonal.MoveTo(INT_MIN, INT_MIN);
    diagonal.LineTo(INT_MAX, INT_MAX);
    EXPECT_TRUE(ShowsPicture(diagonal, 0, 0, {"#...", ".#..", "..#.", "...#"}));

    TCanvas steep(4, 4);
    steep.MoveTo(2, INT_MAX);
    steep.LineTo(2, INT_MIN);
    EXPECT_TRUE(ShowsPicture(steep, 0, 0, {"..#.", "..#.", "..#.", "..#."}));

    // A gentle slope across 2^32 columns rises one row every 2^30 columns.
    TCanvas gentle(4, 8);
    // Column 0 lies 2^31 columns from the start, halfway along, so the line sits on row 2 across
    // the four columns.
    gentle.MoveTo(INT_MIN, 0);
    gentle.LineTo(INT_MAX, 4);
    EXPECT_TRUE(ShowsPicture(gentle, 0, 0, {"....", "....", "####", "....", "...."}));
}

// Each line misses the raster: far below it, one column to the right, one to the left, and a
// diagonal that stops before its end (10, 0), itself just past the right edge.
TEST(CanvasClipping, NothingShowsOfALinePassingOutside) {
    TCanvas canvas(10, 10);
    canvas.MoveTo(-199500, 199900);
    canvas.LineTo(0, 400);
    canvas.MoveTo(10, -5);
    canvas.LineTo(10, 20); // one column right of the raster
    canvas.MoveTo(-1, 0);
    canvas.LineTo(-1, 9);
    canvas.MoveTo(30, -20);
    canvas.LineTo(10, 0); // ends at the corner, which is not drawn
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(canvas.Pixel(x, y), clWhite) << x << ", " << y;
        }
    }
}

} // namespace
