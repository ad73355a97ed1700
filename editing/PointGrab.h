#pragma once

#include <cstdint>

#include "platform/Canvas.h"

// Placing and grabbing control points with the mouse. Every button acts
// alike; X and Y are the pointer's position in client pixels.

// A press grabs the first point (in index order) whose mark it hits and
// draws that mark red; a press elsewhere only ends any earlier hold.
void PressOnDrawingArea(TCanvas& canvas, std::int32_t X, std::int32_t Y);

// A release with nothing held places a new point there while fewer than
// seven are in use; otherwise it drops the point grabbed last, drawing its
// mark black.
void ReleaseOnDrawingArea(TCanvas& canvas, std::int32_t X, std::int32_t Y);

// Whether a press at (X, Y) hits the mark of a point at `point`: the 3 x 3
// pixels around it, by strict comparisons.
bool HitsPointMark(const TPoint& point, std::int32_t X, std::int32_t Y);

// Clicking places points only while fewer than this many are in use.
constexpr std::int32_t MaxClickedPoints = 7;
