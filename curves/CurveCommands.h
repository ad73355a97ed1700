#pragma once

#include "platform/Canvas.h"

// "Draw Bézier curve": the curve of all points, in the pen as it is.
void DrawBezierCurve(TCanvas& canvas);

// "Draw n-1 Bezier curves": the leading sub-curve in blue, then the trailing
// one in aqua; the pen is left black.
void DrawSubCurves(TCanvas& canvas);
