/*
 * Records, for each color, a bitmap of the raster's pixels whose centres lie near what shapes of
 * that color paint, as the drawing sink's calls arrive. Begin sets the raster size and drops every
 * earlier bitmap, so it must come before any shape. Each shape call fetches its color's bitmap
 * through Pixels and sets bits by testing pixel centres against segments, an ellipse or a
 * rectangle. Bits are only ever set, so shapes of one color add up. Near reads the result, and a
 * color that was never painted reads as not near.
 */
#include "tests/support/PaintedNear.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Projects p onto the line through a and b, clamping t to 0..1 so that the nearest point stays on
// the segment; a zero-length segment uses t = 0, the distance to a. Example: a = (0, 0), b = (10,
// 0), p = (12, 3) gives t = 1.2, clamped to 1, and a distance of hypot(2, 3), about 3.61.
double DistanceToSegment(FigurePoint p, FigurePoint a, FigurePoint b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// An ellipse's outline as a polygon of chords, closer than 0.002 of a
// pixel for the marks' radius of 1.5.
std::vector<FigurePoint> Outline(FigurePoint centre, double radiusX, double radiusY) {
    // The loop runs to i = chords inclusive, so the last point repeats the first and the
    // consecutive pairs close the ring.
    constexpr int chords = 256;
    std::vector<FigurePoint> outline;
    for (int i = 0; i <= chords; ++i) {
        const double angle = 2 * std::numbers::pi * i / chords;
        outline.push_back(
            {centre.X + radiusX * std::cos(angle), centre.Y + radiusY * std::sin(angle)});
    }
    return outline;
}

// The pixels from `first` to `last` along an axis of `size` pixels whose
// centres lie between `low` and `high`.
struct Span {
    long long first;
    long long last;
};
// Pixel x has its centre at x + 0.5, so a centre of at least low needs x >= ceil(low - 0.5), and
// one of at most high needs x <= floor(high - 0.5), then clipped to 0..size-1. Example: low 2.3,
// high 5.6 gives pixels 2..5, centres 2.5..5.5. When nothing fits, first exceeds last and the
// callers' loops run zero times.
Span CentresWithin(double low, double high, int size) {
    return {std::max(0LL, static_cast<long long>(std::ceil(low - 0.5))),
            std::min<long long>(size - 1, static_cast<long long>(std::floor(high - 0.5)))};
}

} // namespace

// Bitmaps sized for the previous raster would index wrongly, so all are dropped.
void PaintedNear::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    near_.clear();
}

// operator[] creates an empty bitmap for a color seen for the first time, and resize brings it to
// width x height; bits already set stay when the size is unchanged.
std::vector<bool>& PaintedNear::Pixels(TColor color) {
    std::vector<bool>& pixels = near_[color];
    pixels.resize(static_cast<std::size_t>(width_) * height_);
    return pixels;
}

void PaintedNear::MarkAround(FigurePoint a, FigurePoint b, double reach,
                             std::vector<bool>& pixels) {
    // Only the centres in the box around the segment, widened by `reach`, can be that near.
    const Span xs = CentresWithin(std::min(a.X, b.X) - reach, std::max(a.X, b.X) + reach, width_);
    const Span ys = CentresWithin(std::min(a.Y, b.Y) - reach, std::max(a.Y, b.Y) + reach, height_);
    for (long long y = ys.first; y <= ys.last; ++y) {
        for (long long x = xs.first; x <= xs.last; ++x) {
            // The test uses the pixel's centre; the spans are clipped to the raster, so the
            // row-major index stays inside the bitmap.
            if (DistanceToSegment({x + 0.5, y + 0.5}, a, b) <= reach) {
                pixels[static_cast<std::size_t>(y * width_ + x)] = true;
            }
        }
    }
}

// Each pair of consecutive points is one segment; fewer than two points mark nothing. The reach of
// 1.5 is the half-pixel stroke band plus one pixel.
void PaintedNear::Polyline(TColor pen, std::span<const FigurePoint> points) {
    std::vector<bool>& pixels = Pixels(pen);
    for (std::size_t i = 1; i < points.size(); ++i) {
        MarkAround(points[i - 1], points[i], 1.5, pixels);
    }
}

void PaintedNear::Ellipse(FigurePoint centre, double radiusX, double radiusY, TColor pen,
                          TColor brush) {
    const std::vector<FigurePoint> outline = Outline(centre, radiusX, radiusY);
    // The brush is marked before the pen, so when both are one color they share a single bitmap.
    std::vector<bool>& fill = Pixels(brush);
    for (std::size_t i = 1; i < outline.size(); ++i) {
        // A reach of 1 around the outline adds the centres outside the filled area but within one
        // pixel of it.
        MarkAround(outline[i - 1], outline[i], 1, fill);
    }
    const Span xs = CentresWithin(centre.X - radiusX, centre.X + radiusX, width_);
    const Span ys = CentresWithin(centre.Y - radiusY, centre.Y + radiusY, height_);
    for (long long y = ys.first; y <= ys.last; ++y) {
        for (long long x = xs.first; x <= xs.last; ++x) {
            // Scaling by the radii turns the ellipse into the unit circle, so a centre is inside
            // when u*u + v*v <= 1.
            const double u = (x + 0.5 - centre.X) / radiusX, v = (y + 0.5 - centre.Y) / radiusY;
            if (u * u + v * v <= 1) {
                fill[static_cast<std::size_t>(y * width_ + x)] = true;
            }
        }
    }
    std::vector<bool>& stroke = Pixels(pen);
    for (std::size_t i = 1; i < outline.size(); ++i) {
        MarkAround(outline[i - 1], outline[i], 1.5, stroke);
    }
}

void PaintedNear::Fill(FigurePoint topLeft, FigurePoint bottomRight, TColor brush) {
    std::vector<bool>& pixels = Pixels(brush);
    // The box is widened by 1 on every side, because centres up to one pixel outside the rectangle
    // count.
    const Span xs = CentresWithin(topLeft.X - 1, bottomRight.X + 1, width_);
    const Span ys = CentresWithin(topLeft.Y - 1, bottomRight.Y + 1, height_);
    for (long long y = ys.first; y <= ys.last; ++y) {
        for (long long x = xs.first; x <= xs.last; ++x) {
            // dx and dy are how far the centre lies outside the rectangle on each axis, 0 inside
            // it, which rounds the corners. Example: rectangle (10, 10)-(20, 20): pixel (20, 20),
            // centre (20.5, 20.5), gives hypot(0.5, 0.5), about 0.71, and is marked; pixel (21,
            // 21) gives about 2.12 and is not.
            const double dx = std::max({topLeft.X - (x + 0.5), x + 0.5 - bottomRight.X, 0.0});
            const double dy = std::max({topLeft.Y - (y + 0.5), y + 0.5 - bottomRight.Y, 0.0});
            if (std::hypot(dx, dy) <= 1) {
                pixels[static_cast<std::size_t>(y * width_ + x)] = true;
            }
        }
    }
}

bool PaintedNear::Near(int x, int y, TColor color) const {
    const auto found = near_.find(color);
    // A color with no bitmap answers false before any index is read.
    return found != near_.end() && found->second[static_cast<std::size_t>(y) * width_ + x];
}
