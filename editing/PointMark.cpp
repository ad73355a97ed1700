#include "editing/PointMark.h"

#include <algorithm>
#include <limits>

void DrawPointMark(TCanvas& canvas, std::int32_t x, std::int32_t y) {
    // Within two pixels of the ends of the 32-bit range a wrapped corner
    // would turn the box inside out, across the whole drawing area; held at
    // the ends, it stays by the point, far from anything visible.
    auto corner = [](std::int64_t value) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
    };
    canvas.Ellipse(corner(std::int64_t{x} - 2), corner(std::int64_t{y} - 2),
                   corner(std::int64_t{x} + 2), corner(std::int64_t{y} + 2));
}
