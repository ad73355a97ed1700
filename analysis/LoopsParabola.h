#pragma once

#include "platform/Canvas.h"

// "loops": the half parabola from point 1 whose size follows from the
// distances to points 2 and 3, in the pen as it is.
void DrawLoopsParabola(TCanvas& canvas);
