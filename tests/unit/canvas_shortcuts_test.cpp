// The canvas's shortcuts for figures wholly inside the raster (segments whose
// ends are both inside, runs of steps to a neighbour, the point mark's 4 x 4
// circle) against the general rasterisers: the same pixels and the same
// dirty tiles after every call, for random figures inside, across the
// edges and beyond them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace {

constexpr int Width = 37;
constexpr int Height = 23;

// The first pixel or dirty tiles where the two canvases differ, or "".
std::string Difference(TCanvas& shortcuts, TCanvas& general) {
    if (shortcuts.TakeDirtyRegion() != general.TakeDirtyRegion()) {
        return "dirty tiles";
    }
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (shortcuts.Pixel(x, y) != general.Pixel(x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "";
}

class CanvasShortcuts : public ::testing::Test {
protected:
    // Draws on both canvases with the same colors and compares them.
    template <class Draw> void Compare(const std::string& what, Draw draw) {
        const TColor colors[] = {clBlack, clRed, clBlue, clAqua, clWhite};
        std::uniform_int_distribution<int> color(0, 4);
        const TColor pen = colors[color(random)];
        const TColor brush = colors[color(random)];
        for (TCanvas* canvas : {&shortcuts, &general}) {
            canvas->Pen.Color = pen;
            canvas->Brush.Color = brush;
            draw(*canvas);
        }
        ASSERT_EQ(Difference(shortcuts, general), "") << what;
    }

    // Mostly inside or on the edges, sometimes just beyond or far away.
    TPoint RandomPoint() {
        std::uniform_int_distribution<int> kind(0, 9);
        std::uniform_int_distribution<int> x(-3, Width + 2);
        std::uniform_int_distribution<int> y(-3, Height + 2);
        std::uniform_int_distribution<int> far(-100000, 100000);
        return kind(random) == 0 ? TPoint{far(random), far(random)} : TPoint{x(random), y(random)};
    }

    // A few pixels from the last point, as nearly every trace segment goes.
    TPoint Near(TPoint from) {
        std::uniform_int_distribution<int> step(-4, 4);
        return {from.X + step(random), from.Y + step(random)};
    }

    static std::string Named(const char* figure, TPoint a, TPoint b) {
        return std::string(figure) + " (" + std::to_string(a.X) + ", " + std::to_string(a.Y) +
               ") to (" + std::to_string(b.X) + ", " + std::to_string(b.Y) + ")";
    }

    std::mt19937 random{1515};
    TCanvas shortcuts{Width, Height};
    TCanvas general{Width, Height};

    void SetUp() override { general.GeneralPathOnly = true; }
};

TEST_F(CanvasShortcuts, SegmentsDrawTheGeneralPixels) {
    TPoint at = RandomPoint();
    for (TCanvas* canvas : {&shortcuts, &general}) {
        canvas->MoveTo(at.X, at.Y);
    }
    std::bernoulli_distribution jump(0.2);
    for (int i = 0; i < 20000; ++i) {
        const TPoint to = jump(random) ? RandomPoint() : Near(at);
        Compare(Named("LineTo", at, to), [&](TCanvas& canvas) { canvas.LineTo(to.X, to.Y); });
        at = to;
    }
}

TEST_F(CanvasShortcuts, RunsOfLinesDrawTheGeneralPixels) {
    std::uniform_int_distribution<int> length(0, 40);
    std::bernoulli_distribution jump(0.05);
    for (int i = 0; i < 2000; ++i) {
        std::vector<TPoint> run(length(random));
        TPoint at = RandomPoint();
        for (TPoint& point : run) {
            point = at = jump(random) ? RandomPoint() : Near(at);
        }
        const TPoint start = RandomPoint();
        Compare(Named("LinesTo", start, at), [&](TCanvas& canvas) {
            canvas.MoveTo(start.X, start.Y);
            canvas.LinesTo(run.data(), static_cast<int>(run.size()));
        });
        ASSERT_EQ(shortcuts.PenPos(), general.PenPos());
    }
}

TEST_F(CanvasShortcuts, MarksAndOtherBoxesDrawTheGeneralPixels) {
    std::uniform_int_distribution<int> size(3, 5);
    for (int i = 0; i < 20000; ++i) {
        const TPoint corner = RandomPoint();
        // The mark's box, either way round, and boxes a pixel off its size.
        const TPoint other{corner.X + (i % 2 ? 4 : -4), corner.Y + (i % 3 ? 4 : size(random))};
        Compare(Named("Ellipse", corner, other),
                [&](TCanvas& canvas) { canvas.Ellipse(corner.X, corner.Y, other.X, other.Y); });
    }
}

} // namespace
