#include "editing/Drag.h"

#include "curves/CurveEvaluators.h"
#include "curves/CurveTracer.h"
#include "editing/PointMark.h"
#include "model/ControlPointTable.h"

namespace {

void SetColors(TCanvas& canvas, TColor pen, TColor brush) {
    canvas.Pen.Color = pen;
    canvas.Brush.Color = brush;
}

} // namespace

void MoveOnDrawingArea(TCanvas& canvas, std::int32_t X, std::int32_t Y) {
    const bool holding = !NothingGrabbed;
    if (holding && PointCount > 0) {
        // The old curve is found again by evaluating it over the table as it
        // stands; drawing it in white erases it.
        SetColors(canvas, clWhite, clWhite);
        TraceCurve(canvas, CurveX, CurveY);

        SetColors(canvas, clWhite, clWhite);
        DrawPointMark(canvas, ControlPoints[SelectedPoint].X, ControlPoints[SelectedPoint].Y);

        SetColors(canvas, clRed, clWhite);
        ControlPoints[SelectedPoint] = TPoint{X, Y};
        DrawPointMark(canvas, X, Y);
    }

    // The white trace may have cut through the other marks; with no point
    // held this brings back marks the window system wiped.
    for (std::int32_t i = 1; i <= PointCount; ++i) {
        if (i != SelectedPoint) {
            DrawPointMark(canvas, ControlPoints[i].X, ControlPoints[i].Y);
        }
    }

    if (holding) {
        TraceCurve(canvas, CurveX, CurveY);
    }
}
