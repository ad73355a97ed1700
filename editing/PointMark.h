#pragma once

#include <cstdint>

#include "platform/Canvas.h"

// The mark of a control point at (x, y): the ellipse in the box
// (x - 2, y - 2)-(x + 2, y + 2), in the canvas's current pen and brush.
void DrawPointMark(TCanvas& canvas, std::int32_t x, std::int32_t y);
