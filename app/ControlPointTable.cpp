/*
 * Holds control-point state shared by the handlers (table, count, selection, grab flag, index) and
 * draws a point's small round mark.
 */
#include "app/ControlPointTable.h"

TControlPointTable ControlPoints{};
std::int32_t PointCount = 0;
std::int32_t SelectedPoint = 0;
bool NothingGrabbed = true;
std::int32_t DiscriminantIndex = 0;

void DrawPointMark(TCanvas& canvas, std::int32_t x, std::int32_t y) {
    canvas.Ellipse(Wrap32(std::int64_t{x} - 2), Wrap32(std::int64_t{y} - 2),
                   Wrap32(std::int64_t{x} + 2), Wrap32(std::int64_t{y} + 2));
}
