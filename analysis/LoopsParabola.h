#pragma once

#include "platform/Canvas.h"

// "loops": the half parabola x = P1.x - (d1 / 3) s^2, y = P1.y + d2 s for
// s = 0, 0.01 .. 2, where d1 and d2 are the distances from point 1 to points
// 2 and 3 (slots 1 to 3, whatever PointCount is). One MoveTo to point 1 and
// 201 LineTo's, in the pen as it is.
void DrawLoopsParabola(TCanvas& canvas);
