#pragma once

// The pixels each drawing call paints, by the pixel rules of Canvas.h, for
// the canvas that rasterises them and for whatever must know exactly which
// pixels a call painted (the drawing record). Each function visits the
// pixels inside a raster of width x height in a fixed order; the canvas's
// speed rests on their being inlined into its loops.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/Geometry.h"

// The segment from (x0, y0) to (x1, y1), end excluded, clipped to the
// raster: visit(x, y) for each of its pixels inside, from the start. The
// work is bounded by the raster's size, never by the segment's length.
template <class Visit>
void ForEachSegmentPixel(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                         std::int64_t width, std::int64_t height, Visit&& visit) {
    __extension__ typedef __int128 Wide; // k m reaches 2^64
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    if (dx == 0 && dy == 0) {
        return;
    }
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t major0 = xMajor ? x0 : y0;
    const std::int64_t minor0 = xMajor ? y0 : x0;
    const std::int64_t majorExtent = std::abs(xMajor ? dx : dy); // M >= 1
    const std::int64_t minorExtent = std::abs(xMajor ? dy : dx); // m <= M
    const std::int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorLimit = xMajor ? width : height;
    const std::int64_t minorLimit = xMajor ? height : width;

    // Steps k whose major coordinate major0 + majorStep * k lies in [0, majorLimit).
    std::int64_t kFirst = 0;
    std::int64_t kLast = majorExtent - 1;
    if (majorStep > 0) {
        kFirst = std::max(kFirst, -major0);
        kLast = std::min(kLast, majorLimit - 1 - major0);
    } else {
        kFirst = std::max(kFirst, major0 - (majorLimit - 1));
        kLast = std::min(kLast, major0);
    }
    if (kFirst > kLast) {
        return;
    }

    // Minor offset of step k: floor((2 m k + M) / 2M), carried from step to
    // step as quotient and remainder. Only the first one needs 128 bits.
    const std::int64_t twoM = 2 * majorExtent;
    const std::int64_t twoMinor = 2 * minorExtent;
    const Wide start = static_cast<Wide>(twoMinor) * kFirst + majorExtent;
    std::int64_t offset = static_cast<std::int64_t>(start / twoM);
    std::int64_t remainder = static_cast<std::int64_t>(start % twoM);
    for (std::int64_t k = kFirst; k <= kLast; ++k) {
        const std::int64_t major = major0 + majorStep * k;
        const std::int64_t minor = minor0 + minorStep * offset;
        if (minor >= 0 && minor < minorLimit) {
            if (xMajor) {
                visit(major, minor);
            } else {
                visit(minor, major);
            }
        }
        remainder += twoMinor;
        if (remainder >= twoM) {
            remainder -= twoM;
            ++offset;
        }
    }
}

// The same pixels as ForEachSegmentPixel() for a segment of length > 0 whose
// ends both lie inside: so does every pixel between them, and the first
// minor offset is 0 with the remainder M, which needs no clipping and no
// 128-bit division. Returns the last pixel visited.
template <class Visit>
TPoint ForEachInsideSegmentPixel(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                                 Visit&& visit) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t majorExtent = std::abs(xMajor ? dx : dy);
    if (majorExtent == 1) { // a step to a neighbour, as most trace segments are
        visit(x0, y0);
        return TPoint{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0)};
    }
    const std::int64_t twoM = 2 * majorExtent;
    const std::int64_t twoMinor = 2 * std::abs(xMajor ? dy : dx);
    const std::int64_t majorX = xMajor ? (dx < 0 ? -1 : 1) : 0;
    const std::int64_t majorY = xMajor ? 0 : (dy < 0 ? -1 : 1);
    const std::int64_t minorX = xMajor ? 0 : (dx < 0 ? -1 : 1);
    const std::int64_t minorY = xMajor ? (dy < 0 ? -1 : 1) : 0;
    std::int64_t x = x0, y = y0, remainder = majorExtent;
    for (std::int64_t k = 0;; ++k) {
        visit(x, y);
        if (k == majorExtent - 1) {
            return TPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        }
        x += majorX;
        y += majorY;
        remainder += twoMinor;
        if (remainder >= twoM) {
            remainder -= twoM;
            x += minorX;
            y += minorY;
        }
    }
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
// top <= bottom), clipped to the raster: visit(x, y, interior) for each of
// its pixels inside, row by row; the others are its outline.
template <class Visit>
void ForEachEllipsePixel(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom, std::int64_t width, std::int64_t height,
                         Visit&& visit) {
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

// Whether the box is a point mark's, 4 x 4, wholly inside the raster.
inline bool IsMarkInside(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom, std::int64_t width, std::int64_t height) {
    return right - left == 4 && bottom - top == 4 && left >= 0 && top >= 0 && right <= width &&
           bottom <= height;
}

// The same pixels as ForEachEllipsePixel() for a mark's box wholly inside, from a
// fixed stencil.
template <class Visit>
void ForEachInsideMarkPixel(std::int64_t left, std::int64_t top, Visit&& visit) {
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
