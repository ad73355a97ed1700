/*
 * Defines the shared model variables with their start-up values; SaveModel copies all five into
 * one ModelState, and RestoreModel writes them back, returning to that exact moment.
 */
#include "model/ControlPointTable.h"

TControlPointTable ControlPoints{};
std::int32_t PointCount = 0;
std::int32_t SelectedPoint = 0;
bool NothingGrabbed = true;
std::int32_t DiscriminantIndex = 0;

// Matches the initial values defined above, field for field in ModelState's order.
ModelState StartUpModel() {
    return {TControlPointTable{}, 0, 0, true, 0};
}

ModelState SaveModel() {
    return {ControlPoints, PointCount, SelectedPoint, NothingGrabbed, DiscriminantIndex};
}

void RestoreModel(const ModelState& state) {
    ControlPoints = state.points;
    PointCount = state.pointCount;
    SelectedPoint = state.selectedPoint;
    NothingGrabbed = state.nothingGrabbed;
    DiscriminantIndex = state.discriminantIndex;
}
