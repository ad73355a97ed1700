// The shortcuts for figures wholly inside the raster (segments whose ends are
// both inside, runs of steps to a neighbour, the point mark's 4 x 4 circle)
// against the general rasterisers, for random figures inside, across the
// edges and beyond them: the pixel walks visit the same pixels in the same
// order, and the canvas, which takes the shortcuts, ends every call with the
// same pixels and the same dirty tiles as a raster drawn by the general
// functions alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Canvas.h"
#include "platform/PixelWalk.h"

namespace {

constexpr int Width = 37;
constexpr int Height = 23;

// What the canvas hears drawn, drawn again by the general functions alone
// (every segment clipped, every ellipse scanned) on a raster of its own,
// with its tiles marked as the canvas marks them.
class GeneralRaster : public CanvasListener {
public:
    explicit GeneralRaster(const TCanvas& canvas)
        : canvas_(canvas), pixels_(static_cast<std::size_t>(Width) * Height, clWhite) {
        tiles_.Resize(Width, Height);
        TakeDirtyRegion();
    }

    void OnLinesTo(TPoint from, PixelFraction, const TPoint* points, const PixelFraction*,
                   int count) override {
        for (int i = 0; i < count; ++i) {
            Segment(from, points[i]);
            from = points[i];
        }
    }
    void OnPolyline(const TPoint* points, int count) override {
        for (int i = 0; i + 1 < count; ++i) {
            Segment(points[i], points[i + 1]);
        }
    }
    void OnEllipse(const TRect& box) override {
        const std::int64_t left = std::min(box.Left, box.Right);
        const std::int64_t right = std::max(box.Left, box.Right);
        const std::int64_t top = std::min(box.Top, box.Bottom);
        const std::int64_t bottom = std::max(box.Top, box.Bottom);
        ScanEllipse(left, top, right, bottom, Width, Height,
                    [&](std::int64_t x, std::int64_t y, bool interior) {
                        At(x, y) = interior ? canvas_.Brush.Color : canvas_.Pen.Color;
                    });
        const std::int64_t xFrom = std::max<std::int64_t>(left, 0);
        const std::int64_t xTo = std::min<std::int64_t>(right, Width);
        const std::int64_t yFrom = std::max<std::int64_t>(top, 0);
        const std::int64_t yTo = std::min<std::int64_t>(bottom, Height);
        if (xFrom < xTo && yFrom < yTo) {
            tiles_.Mark(xFrom, yFrom, xTo, yTo);
        }
    }

    TColor Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * Width + x]; }
    std::vector<TRect> TakeDirtyRegion() {
        std::vector<TRect> region;
        tiles_.Take(region);
        return region;
    }

private:
    void Segment(TPoint a, TPoint b) {
        if (a == b) {
            return;
        }
        const DirtyTiles::PixelMarker mark = tiles_.Marker();
        WalkLine(ClipToRaster(WholeLine(a.X, a.Y, b.X, b.Y), Width, Height),
                 [&](std::int64_t x, std::int64_t y) {
                     At(x, y) = canvas_.Pen.Color;
                     mark(x, y);
                 });
    }
    TColor& At(std::int64_t x, std::int64_t y) {
        return pixels_[static_cast<std::size_t>(y * Width + x)];
    }

    const TCanvas& canvas_;
    std::vector<TColor> pixels_;
    DirtyTiles tiles_;
};

std::string Named(const char* figure, TPoint a, TPoint b) {
    return std::string(figure) + " (" + std::to_string(a.X) + ", " + std::to_string(a.Y) +
           ") to (" + std::to_string(b.X) + ", " + std::to_string(b.Y) + ")";
}

class Shortcuts : public ::testing::Test {
protected:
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

    std::mt19937 random{1515};
};

class CanvasShortcuts : public Shortcuts {
protected:
    void SetUp() override {
        canvas.TakeDirtyRegion();
        canvas.SetListener(&general);
    }

    // Draws on the canvas in random colors and compares it with the general raster.
    template <class Draw> void Compare(const std::string& what, Draw draw) {
        const TColor colors[] = {clBlack, clRed, clBlue, clAqua, clWhite};
        std::uniform_int_distribution<int> color(0, 4);
        canvas.Pen.Color = colors[color(random)];
        canvas.Brush.Color = colors[color(random)];
        draw(canvas);
        ASSERT_EQ(Difference(), "") << what;
    }

    // The first pixel or dirty tiles where the two differ, or "".
    std::string Difference() {
        if (canvas.TakeDirtyRegion() != general.TakeDirtyRegion()) {
            return "dirty tiles";
        }
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                if (canvas.Pixel(x, y) != general.Pixel(x, y)) {
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
        return "";
    }

    TCanvas canvas{Width, Height};
    GeneralRaster general{canvas};
};

TEST_F(CanvasShortcuts, SegmentsDrawTheGeneralPixels) {
    TPoint at = RandomPoint();
    canvas.MoveTo(at.X, at.Y);
    std::bernoulli_distribution jump(0.2);
    for (int i = 0; i < 20000; ++i) {
        const TPoint to = jump(random) ? RandomPoint() : Near(at);
        Compare(Named("LineTo", at, to), [&](TCanvas& c) { c.LineTo(to.X, to.Y); });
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
        Compare(Named("LinesTo", start, at), [&](TCanvas& c) {
            c.MoveTo(start.X, start.Y);
            c.LinesTo(run.data(), static_cast<int>(run.size()));
        });
        ASSERT_EQ(canvas.PenPos(), run.empty() ? start : run.back());
        Compare(Named("Polyline", start, at),
                [&](TCanvas& c) { c.Polyline(run.data(), static_cast<int>(run.size()) - 1); });
    }
}

TEST_F(CanvasShortcuts, MarksAndOtherBoxesDrawTheGeneralPixels) {
    std::uniform_int_distribution<int> size(3, 5);
    for (int i = 0; i < 20000; ++i) {
        const TPoint corner = RandomPoint();
        // The mark's box, either way round, and boxes a pixel off its size.
        const TPoint other{corner.X + (i % 2 ? 4 : -4), corner.Y + (i % 3 ? 4 : size(random))};
        Compare(Named("Ellipse", corner, other),
                [&](TCanvas& c) { c.Ellipse(corner.X, corner.Y, other.X, other.Y); });
    }
}

// The walks themselves, pixel by pixel, in order.
using Visits = std::vector<std::tuple<std::int64_t, std::int64_t, bool>>;

TEST_F(Shortcuts, SegmentWalksVisitTheClippedPixelsInOrder) {
    for (int i = 0; i < 20000; ++i) {
        const TPoint a = RandomPoint();
        const TPoint b = i % 2 ? Near(a) : RandomPoint();
        if (a == b) {
            continue;
        }
        Visits shortcut, clipped;
        ForEachSegmentPixel(a.X, a.Y, b.X, b.Y, Width, Height, [&](std::int64_t x, std::int64_t y) {
            shortcut.emplace_back(x, y, 0);
        });
        WalkLine(ClipToRaster(WholeLine(a.X, a.Y, b.X, b.Y), Width, Height),
                 [&](std::int64_t x, std::int64_t y) { clipped.emplace_back(x, y, 0); });
        ASSERT_EQ(shortcut, clipped) << Named("segment", a, b);
    }
}

TEST_F(Shortcuts, EllipseWalksVisitTheScannedPixelsInOrder) {
    std::uniform_int_distribution<int> size(2, 6);
    for (int i = 0; i < 20000; ++i) {
        const TPoint a = RandomPoint();
        const TPoint b{a.X + (i % 2 ? 4 : size(random)), a.Y + (i % 3 ? 4 : size(random))};
        Visits shortcut, scanned;
        const auto into = [](Visits& visits) {
            return [&visits](std::int64_t x, std::int64_t y, bool interior) {
                visits.emplace_back(x, y, interior);
            };
        };
        ForEachEllipsePixel(a.X, a.Y, b.X, b.Y, Width, Height, into(shortcut));
        ScanEllipse(a.X, a.Y, b.X, b.Y, Width, Height, into(scanned));
        ASSERT_EQ(shortcut, scanned) << Named("box", a, b);
    }
}

} // namespace
