#include "output/SvgPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>

#include "output/SvgAttributes.h"

// How a stroke shows the canvas's pixels. Drawn with crisp edges, a stroke
// covers the pixels whose centres lie inside it. The canvas draws one pixel
// a step along the major axis, at the minor offset k * m / M rounded, a half
// away from the start (M, m the major and minor extents). In each such step
// a stroke of width w covers the centres within h = w * length / (2 * M) of
// its line: with h = 1/2 that is the nearest one, the canvas's pixel. The
// offsets' fractions are multiples of 1 / P, P = M / gcd(M, m). For an odd P
// none is a half, the nearest lies 1 / (2 P) from one, and h may miss 1/2 by
// that much. For an even P halves come, ties a line through pixel centres
// cannot break: the stroke leans towards the minor step, so that the pixel
// picked lies inside it and the other outside, both by the lean.
namespace {

// Where the renderer puts coordinates: on a grid of 1/256 pixel. Leans are
// whole steps of it, so that the moved coordinates are exact.
constexpr double Grid = 1.0 / 256;
// How far the renderer may misplace an edge, kept clear of every centre:
// with two grid steps of lean ties came out wrong, with three they held.
constexpr double Blur = 3 * Grid;
// The lean at a tie; less where the offsets near a half come closer.
constexpr double MostLean = 8 * Grid;

struct Spot {
    double x;
    double y;
    bool operator==(const Spot&) const = default;
};

// Pixel (x, y) is the unit square from (x, y); its centre is where a line
// through it runs, moved by `lean`.
Spot Centre(TPoint point, Spot lean) {
    return Spot{point.X + 0.5 + lean.x, point.Y + 0.5 + lean.y};
}

struct Widths {
    double low;
    double high;
};

// What a segment asks of the stroke that draws it: a lean, and widths that
// keep every centre at least Blur inside or outside the stroke.
struct Need {
    std::optional<Spot> lean; // none: any lean up to MostLean
    Widths widths;
};

Need NeedOf(TPoint a, TPoint b) {
    const std::int64_t dx = std::int64_t{b.X} - a.X;
    const std::int64_t dy = std::int64_t{b.Y} - a.Y;
    const std::int64_t major = std::max(std::abs(dx), std::abs(dy));
    const std::int64_t minor = std::min(std::abs(dx), std::abs(dy));
    const std::int64_t period = major / std::gcd(major, minor);
    std::optional<Spot> lean;
    double slack = 0; // how far h may miss 1/2
    if (period % 2 == 0) {
        // Halfway between the tie and the offsets beside it, on the grid.
        const double amount = std::clamp(std::round(128.0 / period), 1.0, MostLean / Grid) * Grid;
        const double step = (std::abs(dx) >= std::abs(dy) ? dy : dx) > 0 ? amount : -amount;
        lean = std::abs(dx) >= std::abs(dy) ? Spot{0, step} : Spot{step, 0};
        slack = std::min(amount, 1.0 / period - amount);
    } else if (0.5 / period - MostLean > Blur) {
        slack = 0.5 / period - MostLean; // whatever the lean of the segments around it
    } else {
        lean = Spot{0, 0}; // its offsets come too near a half for any lean
        slack = 0.5 / period;
    }
    slack = std::max(slack - Blur, 0.0); // none keeps clear: the width with h = 1/2
    const double scale = 2 * static_cast<double>(major) /
                         std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    return Need{lean, Widths{(0.5 - slack) * scale, (0.5 + slack) * scale}};
}

// A renderer loses precision far outside the picture, so each segment is
// cut to a margin around it. The part inside keeps its direction: the same
// pixels show.
std::optional<std::pair<Spot, Spot>> Clip(Spot a, Spot b, double width, double height) {
    constexpr double margin = 2;
    double enter = 0;
    double leave = 1;
    const double delta[] = {b.x - a.x, b.y - a.y};
    const double start[] = {a.x, a.y};
    const double low[] = {-margin, -margin};
    const double high[] = {width + margin, height + margin};
    for (int axis = 0; axis < 2; ++axis) {
        if (delta[axis] == 0) {
            if (start[axis] < low[axis] || start[axis] > high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        double t0 = (low[axis] - start[axis]) / delta[axis];
        double t1 = (high[axis] - start[axis]) / delta[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    if (enter > leave) {
        return std::nullopt;
    }
    const auto at = [&](double t) {
        return t == 0 ? a : t == 1 ? b : Spot{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    return std::pair{at(enter), at(leave)};
}

void WritePolyline(std::string& svg, TColor pen, double width, const std::vector<Spot>& spots) {
    if (spots.size() < 2) {
        return;
    }
    // A thousandth of a pixel is well within the renderer's blur.
    svg += "<polyline stroke=\"" + SvgColor(pen) + "\" stroke-width=\"" +
           SvgNumber(std::round(width * 1000) / 1000) + "\" points=\"";
    for (std::size_t i = 0; i < spots.size(); ++i) {
        svg += (i ? " " : "") + SvgNumber(spots[i].x) + "," + SvgNumber(spots[i].y);
    }
    svg += "\"/>\n";
}

struct Run {
    std::size_t first;
    std::optional<Spot> lean;
    Widths widths;
};

// The visible parts of points[run.first .. last], each a polyline of its own,
// stroked midway between the widths the run allows.
void WriteRun(std::string& svg, TColor pen, const std::vector<TPoint>& points, const Run& run,
              std::size_t last, int width, int height) {
    const double stroke = (run.widths.low + run.widths.high) / 2;
    const Spot lean = run.lean.value_or(Spot{0, 0});
    std::vector<Spot> spots;
    for (std::size_t i = run.first + 1; i <= last; ++i) {
        if (points[i - 1] == points[i]) {
            continue;
        }
        const auto clipped =
            Clip(Centre(points[i - 1], lean), Centre(points[i], lean), width, height);
        if (!clipped || (!spots.empty() && spots.back() != clipped->first)) {
            WritePolyline(svg, pen, stroke, spots);
            spots.clear();
        }
        if (!clipped) {
            continue;
        }
        if (spots.empty()) {
            spots.push_back(clipped->first);
        }
        spots.push_back(clipped->second);
    }
    WritePolyline(svg, pen, stroke, spots);
}

} // namespace

// A run goes on while its segments lean the same way and share a width;
// the next run starts at the same point.
void WriteSvgPath(std::string& svg, TColor pen, const std::vector<TPoint>& points, int width,
                  int height) {
    Run run{0, std::nullopt, Widths{0, HUGE_VAL}};
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i - 1] == points[i]) {
            continue;
        }
        const Need need = NeedOf(points[i - 1], points[i]);
        const Widths shared{std::max(run.widths.low, need.widths.low),
                            std::min(run.widths.high, need.widths.high)};
        if ((!run.lean || !need.lean || *run.lean == *need.lean) && shared.low <= shared.high) {
            run.lean = run.lean ? run.lean : need.lean;
            run.widths = shared;
            continue;
        }
        WriteRun(svg, pen, points, run, i - 1, width, height);
        run = Run{i - 1, need.lean, need.widths};
    }
    WriteRun(svg, pen, points, run, points.size() - 1, width, height);
}
