#include "editing/Drag.h"
void MoveOnDrawingArea(TCanvas&, std::int32_t, std::int32_t) {}
