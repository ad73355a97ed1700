// The changed part of the raster as the window copies it: disjoint
// rectangles inside the raster that hold every changed pixel, far smaller
// than the rectangle around a curve, forgotten once taken.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/Canvas.h"

namespace {

constexpr int Width = 200;
constexpr int Height = 130; // not a whole number of tiles either way

// Takes a row-major snapshot, with pixel (x, y) at index y * Width + x, to compare the raster
// before and after a figure.
std::vector<TColor> PixelsOf(const TCanvas& canvas) {
    std::vector<TColor> pixels;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            pixels.push_back(canvas.Pixel(x, y));
        }
    }
    return pixels;
}

// The rectangle is half-open: Right and Bottom are excluded, which matches the Right - Left widths
// that AreaOf multiplies.
bool Contains(const TRect& r, int x, int y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Sums the areas in 64 bits. Overlapping rectangles would be counted twice, which the first test
// rules out.
std::int64_t AreaOf(const std::vector<TRect>& rects) {
    std::int64_t area = 0;
    for (const TRect& r : rects) {
        area += std::int64_t{r.Right - r.Left} * (r.Bottom - r.Top);
    }
    return area;
}

class DirtyRegion : public ::testing::Test {
protected:
    // Discards whatever region the new canvas reports, so each test starts with nothing pending.
    void SetUp() override { canvas.TakeDirtyRegion(); }

    TCanvas canvas{Width, Height};
};

TEST_F(DirtyRegion, HoldsEveryChangedPixelInDisjointRectanglesInsideTheRaster) {
    // The fixed seed makes all 300 rounds repeatable. Coordinates reach 20 pixels past each edge,
    // so figures get clipped.
    std::mt19937 random(4);
    std::uniform_int_distribution<int> x(-20, Width + 20);
    std::uniform_int_distribution<int> y(-20, Height + 20);
    std::uniform_int_distribution<int> figure(0, 3);
    const TColor colors[] = {clRed, clBlue, clBlack};
    for (int round = 0; round < 300; ++round) {
        const std::vector<TColor> before = PixelsOf(canvas);
        // Colours cycle, so consecutive rounds never paint in the same colour.
        canvas.Pen.Color = canvas.Brush.Color = colors[round % 3];
        const int a = x(random), b = y(random), c = x(random), d = y(random);
        switch (figure(random)) {
        case 0:
            canvas.MoveTo(a, b);
            canvas.LineTo(c, d);
            break;
        case 1: {
            // The run ends back at (a, b), giving a small closed polyline.
            const TPoint run[] = {{c, d}, {c + 1, d}, {c + 1, d + 1}, {a, b}};
            canvas.MoveTo(a, b);
            canvas.LinesTo(run, 4);
            break;
        }
        case 2:
            canvas.Ellipse(a, b, a + 4, b + 4);
            break;
        default:
            canvas.FillRect({a, b, a + 7, b + 3});
        }
        // The region is taken right after a single figure, so it must cover that figure's changes
        // alone.
        const std::vector<TRect> region = canvas.TakeDirtyRegion();
        const std::vector<TColor> after = PixelsOf(canvas);
        for (int py = 0; py < Height; ++py) {
            for (int px = 0; px < Width; ++px) {
                // A pixel may be inside no rectangle, but never inside two. A changed pixel must
                // be inside exactly one.
                int holders = 0;
                for (const TRect& r : region) {
                    holders += Contains(r, px, py);
                }
                ASSERT_LE(holders, 1) << "overlap at (" << px << ", " << py << ")";
                if (after[py * Width + px] != before[py * Width + px]) {
                    ASSERT_EQ(holders, 1)
                        << "changed pixel (" << px << ", " << py << ") missing in round " << round;
                }
            }
        }
        for (const TRect& r : region) {
            ASSERT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= Width && r.Bottom <= Height);
        }
    }
}

TEST_F(DirtyRegion, ALongDiagonalCostsItsTilesNotItsBoundingRectangle) {
    canvas.MoveTo(0, 0);
    canvas.LineTo(Width - 1, Height - 1);
    const std::int64_t area = AreaOf(canvas.TakeDirtyRegion());
    // The bounding rectangle here is the whole raster, 200 × 130 = 26000. The region must stay
    // below 13000, yet reach 200, one pixel per column the line crosses.
    EXPECT_LT(area, std::int64_t{Width} * Height / 2);
    EXPECT_GE(area, std::int64_t{Width}); // at least the pixels it drew
}

TEST_F(DirtyRegion, IsTheWholeRasterAfterAResizeAndNothingOnceTaken) {
    canvas.Resize(Width - 1, Height + 1);
    // After resizing to 199 × 131, the whole new raster, 26069 pixels, is dirty. A second take
    // then returns nothing.
    EXPECT_EQ(AreaOf(canvas.TakeDirtyRegion()), std::int64_t{Width - 1} * (Height + 1));
    EXPECT_TRUE(canvas.TakeDirtyRegion().empty());
    canvas.MoveTo(5, 5);
    canvas.LineTo(6, 6);
    // The short line from (5,5) to (6,6) is reported as the single rectangle from (0,0) to
    // (32,32).
    EXPECT_EQ(canvas.TakeDirtyRegion(), (std::vector<TRect>{{0, 0, 32, 32}}));
    EXPECT_TRUE(canvas.TakeDirtyRegion().empty());
}

} // namespace
