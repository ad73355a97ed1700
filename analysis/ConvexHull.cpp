#include "analysis/ConvexHull.h"
void DrawConvexHull(TCanvas&) {}
