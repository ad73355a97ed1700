// The strokes of the SVG polylines, painted as a renderer with crisp edges
// paints them, show the canvas's pixels: each pixel centre lies inside the
// strokes of the lines that draw it and outside all others, clear of every
// edge by more than a renderer's rounding. Lines are drawn twice, the
// second time backwards in another color: where the canvas breaks a tie
// the other way, the first line's pixel shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "output/SvgAttributes.h"
#include "output/SvgPath.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

namespace {

struct Spot {
    double x;
    double y;
};

struct Stroke {
    std::string color;
    double width;
    std::vector<Spot> spots;
};

std::string Attribute(const std::string& element, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const std::size_t start = element.find(key) + key.size();
    return element.substr(start, element.find('"', start) - start);
}

// The polylines of `svg`, in order.
std::vector<Stroke> StrokesOf(const std::string& svg) {
    std::vector<Stroke> strokes;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos;
         at = svg.find("<polyline", at + 1)) {
        const std::string element = svg.substr(at, svg.find("/>", at) - at);
        Stroke stroke{
            Attribute(element, "stroke"), std::stod(Attribute(element, "stroke-width")), {}};
        const std::string points = Attribute(element, "points");
        for (const char* text = points.c_str(); *text;) {
            char* end = nullptr;
            const double x = std::strtod(text, &end);
            const double y = std::strtod(end + 1, &end); // after the comma
            stroke.spots.push_back({x, y});
            text = end;
        }
        strokes.push_back(stroke);
    }
    return strokes;
}

double DistanceToSegment(Spot p, Spot a, Spot b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// How far the round-capped, round-joined stroke's edge lies from p: below
// zero inside it.
double Depth(const Stroke& stroke, Spot p) {
    double nearest = HUGE_VAL;
    for (std::size_t i = 1; i < stroke.spots.size(); ++i) {
        nearest = std::min(nearest, DistanceToSegment(p, stroke.spots[i - 1], stroke.spots[i]));
    }
    return nearest - stroke.width / 2;
}

// Nearer to an edge a renderer placing edges to 1/256 pixel could miss.
constexpr double Clear = 1.0 / 128;

// Passes when the strokes, painted in order, give every pixel of the
// canvas its color, but for the ends the canvas leaves undrawn.
::testing::AssertionResult ShowTheCanvas(const std::vector<Stroke>& strokes, const TCanvas& canvas,
                                         const std::vector<TPoint>& undrawn) {
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            std::string color = SvgColor(clWhite);
            for (const Stroke& stroke : strokes) {
                const double depth = Depth(stroke, {x + 0.5, y + 0.5});
                if (std::abs(depth) < Clear) {
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") lies "
                                                         << depth << " from the edge of a stroke";
                }
                color = depth < 0 ? stroke.color : color;
            }
            const bool skipped =
                std::find(undrawn.begin(), undrawn.end(), TPoint{x, y}) != undrawn.end();
            if (!skipped && color != SvgColor(canvas.Pixel(x, y))) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") shows " << color
                       << " where the canvas has " << SvgColor(canvas.Pixel(x, y));
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Draws `points` in red, then backwards in blue, on the canvas and as SVG.
::testing::AssertionResult ThereAndBackShowTheCanvas(std::vector<TPoint> points) {
    TCanvas canvas(64, 64);
    std::string svg;
    for (const TColor color : {clRed, clBlue}) {
        canvas.Pen.Color = color;
        canvas.Polyline(points.data(), static_cast<int>(points.size()) - 1);
        WriteSvgPath(svg, color, points, canvas.Width(), canvas.Height());
        std::reverse(points.begin(), points.end());
    }
    return ShowTheCanvas(StrokesOf(svg), canvas, {points.front()});
}

TEST(SvgPath, LinesOfEverySlopeShowTheCanvasPixelsBothWays) {
    // Major and minor extents: ties at every other step, seldom ties,
    // none (an odd period), straight and diagonal lines.
    const TPoint extents[] = {{2, 1},  {4, 1},   {6, 4},   {8, 3},   {10, 5}, {16, 7},
                              {20, 7}, {3, 1},   {5, 2},   {7, 3},   {15, 4}, {9, 8},
                              {24, 0}, {13, 13}, {30, 12}, {27, 18}, {1, 1},  {2, 0}};
    for (const TPoint e : extents) {
        for (const bool xMajor : {true, false}) {
            for (const int sx : {1, -1}) {
                for (const int sy : {1, -1}) {
                    const TPoint a{32 - sx * (xMajor ? e.X : e.Y) / 2,
                                   32 - sy * (xMajor ? e.Y : e.X) / 2};
                    const TPoint b{a.X + sx * (xMajor ? e.X : e.Y),
                                   a.Y + sy * (xMajor ? e.Y : e.X)};
                    SCOPED_TRACE(testing::Message() << "(" << a.X << ", " << a.Y << ") to (" << b.X
                                                    << ", " << b.Y << ")");
                    EXPECT_TRUE(ThereAndBackShowTheCanvas({a, b}));
                }
            }
        }
    }
}

// The pixels of an arc of radius 24 around (32, 32), `steps` points from
// `from` degrees to `to`, repeated points left out as a curve's trace does.
std::vector<TPoint> Arc(double from, double to, int steps) {
    std::vector<TPoint> points;
    for (int i = 0; i <= steps; ++i) {
        const double angle = (from + (to - from) * i / steps) * std::acos(-1.0) / 180;
        const TPoint point{static_cast<std::int32_t>(std::lround(32 + 24 * std::cos(angle))),
                           static_cast<std::int32_t>(std::lround(32 + 24 * std::sin(angle)))};
        if (points.empty() || points.back() != point) {
            points.push_back(point);
        }
    }
    return points;
}

TEST(SvgPath, PolylinesShowTheCanvasPixelsBothWays) {
    const std::vector<TPoint> polylines[] = {
        Arc(0, 300, 1000), // pixel by pixel, as a fine trace goes
        Arc(10, 350, 36),  // in strides of a few pixels
        Arc(-80, 100, 20),
        Arc(200, 250, 7),
        {{4, 20}, {24, 30}, {40, 32}}, // a bend between slopes that need other widths
    };
    for (const std::vector<TPoint>& points : polylines) {
        SCOPED_TRACE(testing::Message() << points.size() << " points from (" << points[0].X << ", "
                                        << points[0].Y << ")");
        EXPECT_TRUE(ThereAndBackShowTheCanvas(points));
    }
}

TEST(SvgPath, ACurveStaysOnePolylineWhileItsStepsAgree) {
    std::string svg;
    WriteSvgPath(svg, clBlack, Arc(0, 80, 1000), 64, 64);
    EXPECT_EQ(StrokesOf(svg).size(), 1u) << svg;
}

} // namespace
