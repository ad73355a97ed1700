#include "curves/CurveCommands.h"
void DrawBezierCurve(TCanvas&) {}
void DrawSubCurves(TCanvas&) {}
