#include "editing/PointListCommands.h"

#include <cmath>

#include "editing/PointMark.h"
#include "model/ControlPointTable.h"
#include "platform/Arithmetic.h"

namespace {

// The points in use, joined in slot order; one point or none draws nothing.
void DrawPolygonThroughPoints(TCanvas& canvas) {
    canvas.Polyline(ControlPoints.Slots, PointCount - 1);
}

} // namespace

void DrawControlPolygon(TCanvas& canvas) {
    canvas.Pen.Color = clBlue;
    DrawPolygonThroughPoints(canvas);
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clWhite;
}

void ClearAll(TCanvas& canvas, int clientWidth, int clientHeight, TColor background) {
    canvas.Brush.Color = background;
    canvas.FillRect(TRect{0, 0, clientWidth, clientHeight});
    PointCount = 0;
}

void ClosePolygon(TCanvas& canvas) {
    // A full table has no slot left for the copy.
    if (PointCount == MaxControlPoints) {
        return;
    }
    ControlPoints[PointCount + 1] = ControlPoints[1];
    ++PointCount;
    DrawPolygonThroughPoints(canvas);
}

void ClearLastPoint(TCanvas& canvas) {
    if (PointCount == 0) {
        return;
    }
    canvas.Pen.Color = clWhite;
    canvas.Brush.Color = clWhite;
    DrawPointMark(canvas, ControlPoints[PointCount].X, ControlPoints[PointCount].Y);
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clWhite;
    --PointCount;
}

void LoadStarPreset() {
    // Each step turns by a little less than 144 degrees: a five-pointed star
    // of radius 200 about (350, 225), the sixth point beside the first.
    constexpr Extended nearlyFifthOfTurn = 1.256368L;
    for (int k = 1; k <= 6; ++k) {
        const Extended angle = 2 * k * nearlyFifthOfTurn;
        ControlPoints[k] = TPoint{RoundToPixel(std::cos(angle) * 200 + 350),
                                  RoundToPixel(std::sin(angle) * 200 + 225)};
    }
    PointCount = 6;
}
