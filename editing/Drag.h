#pragma once

#include <cstdint>

#include "platform/Canvas.h"

// A mouse move over the drawing area. With a point held: erase the curve and
// the held point's mark, move the point to (X, Y), draw it red. On every
// move: redraw the other marks. With a point held: draw the new curve red.
void MoveOnDrawingArea(TCanvas& canvas, std::int32_t X, std::int32_t Y);
