#pragma once

#include "curves/CurveEvaluators.h"
#include "platform/Canvas.h"

// Draws the curve of an evaluator pair as a chain of segments, with the pen
// as the caller left it: a MoveTo to the pixel at t = 0, a LineTo to each
// following sample that differs from the last pixel drawn, for t growing by
// 0.001 up to 0.999, and always a final LineTo to the pixel at exactly t = 1.
// One MoveTo and at most 1000 LineTo calls; the current position is left at
// the end point. Errors of the evaluators end the trace where they arise.
void TraceCurve(TCanvas& canvas, CurveEvaluator x, CurveEvaluator y);
