#pragma once

#include <cstdint>

#include "model/ControlPointTable.h"
#include "platform/Canvas.h"

// Whether the cusp formulas are defined for point `index` (counted from 1)
// of `count` points: 1 <= index <= count with two points or more, or
// index == count with fewer.
bool HasCuspFormula(std::int32_t index, std::int32_t count);

// The x (CuspX) or y (CuspY) coordinate that point A + 1 must have, all
// other points staying put, for the curve of points 1 .. PointCount to stand
// still at parameter T (0 < T < 1). Which formula applies is decided by
// comparing DiscriminantIndex with PointCount; A is DiscriminantIndex - 1,
// and the pair must satisfy HasCuspFormula. Reads no slot above PointCount.
// The value is rounded to the nearest integer, ties to even, and wraps at 32
// bits; EInvalidOp when it is beyond the 64-bit range, EZeroDivide when the
// divisor vanishes (EInvalidOp for 0/0).
std::int32_t CuspX(TControlPointTable Points, std::int32_t A, double T);
std::int32_t CuspY(TControlPointTable Points, std::int32_t A, double T);

// "Discriminant": every position of point DiscriminantIndex that gives the
// curve a cusp, sampled at t = 0.001 .. 0.989, in red, clipped to the fixed
// window 0 < x < 800, 0 < y < 600. An index without a formula draws nothing.
// The pen is left black, or red when an arithmetic error ends the command.
void DrawDiscriminant(TCanvas& canvas);
