#pragma once

// The pixels each drawing call paints, by the pixel rules of Canvas.h, for
// the canvas that rasterises them and for whatever must know exactly which
// pixels a call painted (the drawing record). Each function visits the
// pixels inside a raster of width x height in a fixed order; the canvas's
// speed rests on their being inlined into its loops.
//
// ForEachSegmentPixel() and ForEachEllipsePixel() are what a call paints.
// For a figure wholly inside the raster they take a shortcut: a segment
// skips the clipping, a step to a neighbour is its start pixel, a point
// mark is a stencil. The general functions
// they otherwise call, ClipToRaster() and ScanEllipse(), give the same
// pixels for any figure, which is how the tests hold the shortcuts to them.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/Geometry.h"

// A walk along a line by the pixel rule of Canvas.h: the pixel it starts
// at, how many pixels it visits, and how it steps. Each step moves one pixel
// along the major axis and, when the minor position has come half a pixel
// or more past the pixel, one along the minor axis too. With M the major
// extent and m the minor one, `remainder` is 2 m k + M modulo 2 M at the
// walk's k-th pixel.
struct LineWalk {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t count = 0; // pixels to visit, 0 for none
    std::int64_t majorX = 0, majorY = 0;
    std::int64_t minorX = 0, minorY = 0;
    std::int64_t remainder = 0;
    std::int64_t twoMinor = 0; // 2 m
    std::int64_t twoMajor = 0; // 2 M
};

// The one stepper of every line: visit(x, y) for each pixel of the walk.
template <class Visit> void WalkLine(LineWalk walk, Visit&& visit) {
    for (std::int64_t left = walk.count; left > 0; --left) {
        visit(walk.x, walk.y);
        walk.x += walk.majorX;
        walk.y += walk.majorY;
        walk.remainder += walk.twoMinor;
        if (walk.remainder >= walk.twoMajor) {
            walk.remainder -= walk.twoMajor;
            walk.x += walk.minorX;
            walk.y += walk.minorY;
        }
    }
}

// Every pixel of the segment from (x0, y0) to (x1, y1), end excluded, of
// length > 0, wherever it lies.
inline LineWalk WholeLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t stepX = dx < 0 ? -1 : 1;
    const std::int64_t stepY = dy < 0 ? -1 : 1;
    const std::int64_t majorExtent = std::abs(xMajor ? dx : dy); // M >= 1
    const std::int64_t minorExtent = std::abs(xMajor ? dy : dx); // m <= M
    LineWalk walk;
    walk.x = x0;
    walk.y = y0;
    walk.count = majorExtent;
    walk.majorX = xMajor ? stepX : 0;
    walk.majorY = xMajor ? 0 : stepY;
    walk.minorX = xMajor ? 0 : stepX;
    walk.minorY = xMajor ? stepY : 0;
    walk.remainder = majorExtent;
    walk.twoMinor = 2 * minorExtent;
    walk.twoMajor = 2 * majorExtent;
    return walk;
}

namespace pixel_walk_detail {

__extension__ typedef __int128 Wide; // m k and M m reach 2^65

// n / d rounded up, for n >= 0 and d > 0; in 64 bits where n fits.
inline std::int64_t CeilQuotient(Wide n, std::int64_t d) {
    if (n <= INT64_MAX - d) {
        const std::int64_t narrow = static_cast<std::int64_t>(n);
        return (narrow + d - 1) / d;
    }
    return static_cast<std::int64_t>((n + d - 1) / d);
}

} // namespace pixel_walk_detail

// The part of a whole line's walk that lies inside a raster of width x
// height: the same pixels in the same order, found without stepping through
// those outside, so that the work is bounded by the raster's size, never by
// the line's length. Both coordinates move one way only along a line, so
// the pixels inside are one run of the walk: the steps whose major
// coordinate lies inside, and of those the ones whose minor offset does.
inline LineWalk ClipToRaster(LineWalk walk, std::int64_t width, std::int64_t height) {
    using pixel_walk_detail::CeilQuotient;
    using pixel_walk_detail::Wide;
    const bool xMajor = walk.majorX != 0;
    const std::int64_t majorExtent = walk.twoMajor / 2;
    const std::int64_t minorExtent = walk.twoMinor / 2;
    const std::int64_t major0 = xMajor ? walk.x : walk.y;
    const std::int64_t minor0 = xMajor ? walk.y : walk.x;
    const std::int64_t majorStep = walk.majorX + walk.majorY;
    const std::int64_t minorStep = walk.minorX + walk.minorY;
    const std::int64_t majorLimit = xMajor ? width : height;
    const std::int64_t minorLimit = xMajor ? height : width;

    // Steps k whose major coordinate major0 + majorStep * k lies in [0, majorLimit).
    std::int64_t kFirst = 0;
    std::int64_t kLast = walk.count - 1;
    if (majorStep > 0) {
        kFirst = std::max(kFirst, -major0);
        kLast = std::min(kLast, majorLimit - 1 - major0);
    } else {
        kFirst = std::max(kFirst, major0 - (majorLimit - 1));
        kLast = std::min(kLast, major0);
    }
    // Minor offsets o, from 0 to m, whose minor0 + minorStep * o lies in
    // [0, minorLimit). Step k's offset, floor((2 m k + M) / 2M), is at least
    // o > 0 from k = ceil(M (2o - 1) / 2m) on, and at most o up to
    // ceil(M (2o + 1) / 2m) - 1.
    const std::int64_t lowest =
        std::max<std::int64_t>(minorStep > 0 ? -minor0 : minor0 - (minorLimit - 1), 0);
    const std::int64_t highest =
        std::min(minorStep > 0 ? minorLimit - 1 - minor0 : minor0, minorExtent);
    if (lowest > highest) {
        walk.count = 0;
        return walk;
    }
    if (lowest > 0) {
        kFirst = std::max(
            kFirst, CeilQuotient(static_cast<Wide>(majorExtent) * (2 * lowest - 1), walk.twoMinor));
    }
    if (highest < minorExtent) {
        kLast = std::min(
            kLast,
            CeilQuotient(static_cast<Wide>(majorExtent) * (2 * highest + 1), walk.twoMinor) - 1);
    }
    if (kFirst > kLast) {
        walk.count = 0;
        return walk;
    }

    // The walk from step kFirst: its minor offset and remainder.
    const Wide along = static_cast<Wide>(walk.twoMinor) * kFirst + majorExtent;
    const std::int64_t offset = static_cast<std::int64_t>(along / walk.twoMajor);
    walk.remainder = static_cast<std::int64_t>(along % walk.twoMajor);
    const std::int64_t major = major0 + majorStep * kFirst;
    const std::int64_t minor = minor0 + minorStep * offset;
    walk.x = xMajor ? major : minor;
    walk.y = xMajor ? minor : major;
    walk.count = kLast - kFirst + 1;
    return walk;
}

// Whether pixel (x, y) lies inside a raster of width x height. Unsigned, a
// coordinate below 0 lies beyond the raster too.
inline bool InsideRaster(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
    return (static_cast<std::uint64_t>(x) < static_cast<std::uint64_t>(width)) &
           (static_cast<std::uint64_t>(y) < static_cast<std::uint64_t>(height));
}

// ForEachSegmentPixel() for a segment longer than a step to a neighbour,
// kept out of line so that the steps, most of a trace, take a short path.
template <class Visit>
[[gnu::noinline]] void ForEachSteppedPixel(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                           std::int64_t y1, std::int64_t width, std::int64_t height,
                                           Visit&& visit) {
    const LineWalk whole = WholeLine(x0, y0, x1, y1);
    if (InsideRaster(x0, y0, width, height) && InsideRaster(x1, y1, width, height)) {
        WalkLine(whole, visit);
    } else {
        WalkLine(ClipToRaster(whole, width, height), visit);
    }
}

// The segment from (x0, y0) to (x1, y1), end excluded, clipped to the
// raster: visit(x, y) for each of its pixels inside, from the start. A
// segment with both ends inside lies wholly inside and needs no clipping;
// a step to a neighbour, as most of a trace's are, has one pixel, its start.
template <class Visit>
[[gnu::always_inline]] inline void
ForEachSegmentPixel(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                    std::int64_t width, std::int64_t height, Visit&& visit) {
    // One branch for both coordinates: along a trace, whether x alone moved
    // is near to random, which a branch of its own would mispredict.
    if (((x0 ^ x1) | (y0 ^ y1)) == 0) {
        return;
    }
    // The end in the 3 x 3 pixels round the start.
    if (InsideRaster(x1 - x0 + 1, y1 - y0 + 1, 3, 3) & InsideRaster(x0, y0, width, height)) {
        visit(x0, y0);
        return;
    }
    ForEachSteppedPixel(x0, y0, x1, y1, width, height, visit);
}

// Whether the centre of pixel (px, py) lies within the ellipse inscribed in
// the box [left, right) x [top, bottom); exact for any 32-bit box.
inline bool InsideEllipse(std::int64_t px, std::int64_t py, std::int64_t left, std::int64_t top,
                          std::int64_t right, std::int64_t bottom) {
    __extension__ typedef __int128 Wide; // exact products of two 33-bit extents
    if (px < left || px >= right || py < top || py >= bottom) {
        return false;
    }
    const Wide w = right - left;
    const Wide h = bottom - top;
    const Wide ex = 2 * px + 1 - (left + right);
    const Wide ey = 2 * py + 1 - (top + bottom);
    // (ex/w)^2 + (ey/h)^2 <= 1, scaled by w^2 h^2; each term stays below 2^68.
    const long double lhs = static_cast<long double>(ex * ex) * static_cast<long double>(h * h) +
                            static_cast<long double>(ey * ey) * static_cast<long double>(w * w);
    return lhs <= static_cast<long double>(w * w) * static_cast<long double>(h * h);
}

// The ellipse of the box [left, right) x [top, bottom) (left <= right,
// top <= bottom), clipped to the raster, by testing every pixel of the box
// there: visit(x, y, interior) for each of its pixels inside, row by row;
// the others are its outline.
template <class Visit>
void ScanEllipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                 std::int64_t width, std::int64_t height, Visit&& visit) {
    const std::int64_t xFrom = std::max<std::int64_t>(left, 0);
    const std::int64_t xTo = std::min<std::int64_t>(right, width);
    const std::int64_t yFrom = std::max<std::int64_t>(top, 0);
    const std::int64_t yTo = std::min<std::int64_t>(bottom, height);
    for (std::int64_t y = yFrom; y < yTo; ++y) {
        for (std::int64_t x = xFrom; x < xTo; ++x) {
            if (!InsideEllipse(x, y, left, top, right, bottom)) {
                continue;
            }
            visit(x, y,
                  InsideEllipse(x - 1, y, left, top, right, bottom) &&
                      InsideEllipse(x + 1, y, left, top, right, bottom) &&
                      InsideEllipse(x, y - 1, left, top, right, bottom) &&
                      InsideEllipse(x, y + 1, left, top, right, bottom));
        }
    }
}

// The same pixels as ScanEllipse() for a point mark's box, 4 x 4 from
// (left, top), from a fixed stencil.
template <class Visit> void ForEachMarkPixel(std::int64_t left, std::int64_t top, Visit&& visit) {
    enum : char { Untouched, Outline, Fill };
    static constexpr char stencil[4][4] = {{Untouched, Outline, Outline, Untouched},
                                           {Outline, Fill, Fill, Outline},
                                           {Outline, Fill, Fill, Outline},
                                           {Untouched, Outline, Outline, Untouched}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (stencil[row][column] != Untouched) {
                visit(left + column, top + row, stencil[row][column] == Fill);
            }
        }
    }
}

// The ellipse of the box clipped to the raster, as ScanEllipse() gives it;
// a point mark's box wholly inside takes the stencil.
template <class Visit>
void ForEachEllipsePixel(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom, std::int64_t width, std::int64_t height,
                         Visit&& visit) {
    if (right - left == 4 && bottom - top == 4 && left >= 0 && top >= 0 && right <= width &&
        bottom <= height) {
        ForEachMarkPixel(left, top, visit);
    } else {
        ScanEllipse(left, top, right, bottom, width, height, visit);
    }
}
