#include "editing/PointListCommands.h"
void DrawControlPolygon(TCanvas&) {}
void ClearAll(TCanvas&, int, int, TColor) {}
void ClosePolygon(TCanvas&) {}
void ClearLastPoint(TCanvas&) {}
void LoadStarPreset() {}
