#pragma once

#include "platform/Canvas.h"
#include "platform/Colors.h"

// "Control polygon": the open polygon through the points, in blue.
void DrawControlPolygon(TCanvas& canvas);

// "Clear all": fills the whole client area at its current size with the
// window's background color and empties the table.
void ClearAll(TCanvas& canvas, int clientWidth, int clientHeight, TColor background);

// "Close polygon": appends a copy of point 1 and draws the closed polygon.
void ClosePolygon(TCanvas& canvas);

// "Clear last point": erases the last point's mark and removes the point.
void ClearLastPoint(TCanvas& canvas);

// The star preset: six points on a five-pointed star; draws nothing.
void LoadStarPreset();
