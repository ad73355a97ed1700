/*
 * Press and release work through the shared NothingGrabbed, SelectedPoint and PointCount. A press
 * clears NothingGrabbed only when it hits a mark. The release then either appends a point or
 * redraws the held point black, and it always ends the hold.
 */
#include "editing/PointGrab.h"

#include "editing/PointMark.h"
#include "model/ControlPointTable.h"

bool HitsPointMark(const TPoint& point, std::int32_t X, std::int32_t Y) {
    // 64-bit so that points far off-screen cannot overflow the bounds.
    const std::int64_t px = point.X;
    const std::int64_t py = point.Y;
    // The strict bounds leave only px - 1 .. px + 1; for a point at (10, 10), X = 12 misses.
    return px - 2 < X && X < px + 2 && py - 2 < Y && Y < py + 2;
}

void PressOnDrawingArea(TCanvas& canvas, std::int32_t X, std::int32_t Y) {
    NothingGrabbed = true;
    for (std::int32_t i = 1; i <= PointCount; ++i) {
        if (HitsPointMark(ControlPoints[i], X, Y)) {
            NothingGrabbed = false;
            SelectedPoint = i;
            canvas.Pen.Color = clRed;
            DrawPointMark(canvas, ControlPoints[i].X, ControlPoints[i].Y);
            return;
        }
    }
}

void ReleaseOnDrawingArea(TCanvas& canvas, std::int32_t X, std::int32_t Y) {
    if (NothingGrabbed && PointCount < MaxClickedPoints) {
        ++PointCount;
        ControlPoints[PointCount] = TPoint{X, Y};
        DrawPointMark(canvas, X, Y);
    } else {
        canvas.Pen.Color = clBlack;
        // Before the first grab SelectedPoint names no slot: nothing to draw.
        if (SelectedPoint >= 1) {
            DrawPointMark(canvas, ControlPoints[SelectedPoint].X, ControlPoints[SelectedPoint].Y);
        }
    }
    NothingGrabbed = true;
}
