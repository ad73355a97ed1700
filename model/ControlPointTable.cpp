#include "model/ControlPointTable.h"

TControlPointTable ControlPoints{};
std::int32_t PointCount = 0;
std::int32_t SelectedPoint = 0;
bool NothingGrabbed = true;
std::int32_t DiscriminantIndex = 0;
