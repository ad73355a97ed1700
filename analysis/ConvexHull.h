#pragma once

#include "platform/Canvas.h"

// "Convex hull": the hull of the points as one closed red polyline.
void DrawConvexHull(TCanvas& canvas);
