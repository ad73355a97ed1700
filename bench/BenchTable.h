#pragma once

#include <cmath>
#include <numbers>

#include "model/ControlPointTable.h"

// A table of `count` points on a wide ellipse over the drawing area, the
// way a student's points lie; nothing held.
inline void FillBenchTable(int count) {
    PointCount = count;
    for (int i = 1; i <= count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count;
        ControlPoints[i] = TPoint{static_cast<std::int32_t>(315 + 250 * std::cos(angle)),
                                  static_cast<std::int32_t>(217 + 180 * std::sin(angle))};
    }
    SelectedPoint = 0;
    NothingGrabbed = true;
    DiscriminantIndex = 4;
}
