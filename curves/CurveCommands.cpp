/*
 * Drawing commands that pass evaluator pairs to the tracer; the sub-curve command sets a colour
 * per trace and resets the pen to black afterwards.
 */
#include "curves/CurveCommands.h"

#include "curves/CurveEvaluators.h"
#include "curves/CurveTracer.h"

void DrawBezierCurve(TCanvas& canvas) {
    TraceCurve(canvas, CurveX, CurveY);
}

void DrawSubCurves(TCanvas& canvas) {
    canvas.Pen.Color = clBlue;
    TraceCurve(canvas, LeadingSubCurveX, LeadingSubCurveY);
    canvas.Pen.Color = clAqua;
    TraceCurve(canvas, TrailingSubCurveX, TrailingSubCurveY);
    canvas.Pen.Color = clBlack;
}
