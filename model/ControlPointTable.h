#pragma once

#include <cassert>
#include <cstdint>

#include "platform/Geometry.h"

// The one shared state of the program: the control points the user placed,
// how many are in use, which one was grabbed last, whether one is held, and
// which one the discriminant studies. Plain module-level variables, written
// only by the handlers that own each of them.

constexpr int MaxControlPoints = 200;

// 200 slots, numbered from 1 as the points are. Slots above PointCount are
// never cleared: each keeps the point last stored in it.
struct TControlPointTable {
    TPoint Slots[MaxControlPoints];

    TPoint& operator[](int index) {
        assert(index >= 1 && index <= MaxControlPoints);
        return Slots[index - 1];
    }
    const TPoint& operator[](int index) const {
        assert(index >= 1 && index <= MaxControlPoints);
        return Slots[index - 1];
    }

    friend bool operator==(const TControlPointTable&, const TControlPointTable&) = default;
};

extern TControlPointTable ControlPoints; // (0, 0) in every slot at start-up
extern std::int32_t PointCount;          // points in use: slots 1 .. PointCount
extern std::int32_t SelectedPoint;       // grabbed last; 0 until the first grab
extern bool NothingGrabbed;              // true while no point is held
extern std::int32_t DiscriminantIndex;   // 0 until the window's first activation

// The whole shared state at one moment, to go back to it exactly.
struct ModelState {
    TControlPointTable points;
    std::int32_t pointCount;
    std::int32_t selectedPoint;
    bool nothingGrabbed;
    std::int32_t discriminantIndex;

    friend bool operator==(const ModelState&, const ModelState&) = default;
};
ModelState SaveModel();
// The state at start-up, before the window's first activation.
ModelState StartUpModel();
void RestoreModel(const ModelState& state);
