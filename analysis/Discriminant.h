#pragma once

#include "platform/Canvas.h"

// "Discriminant": every position of point DiscriminantIndex that gives the
// curve a cusp, in red, clipped to a fixed window.
void DrawDiscriminant(TCanvas& canvas);
