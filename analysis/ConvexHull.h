#pragma once

#include <span>

#include "model/ControlPointTable.h"
#include "platform/Canvas.h"

// The closed outline of a convex hull: the bottom chain (left to right)
// followed by the top chain (right to left). It starts and ends on the
// leftmost point and holds the rightmost point twice where the chains meet,
// so it has the number of hull corners plus 2 points, at least 4.
struct THullOutline {
    TPoint Points[MaxControlPoints + 2];
    int Count = 0; // 0 for fewer than two points
};

// Andrew's monotone chain over `points` (at most MaxControlPoints of them):
// sorted by x, then y; only strict left turns kept, so points on a hull edge
// and repeated points are dropped. Exact for any 32-bit coordinates.
THullOutline ConvexHullOutline(std::span<const TPoint> points);

// "Convex hull": the hull of the points as one closed red polyline; the pen
// is left black. Fewer than two points draw nothing.
void DrawConvexHull(TCanvas& canvas);
