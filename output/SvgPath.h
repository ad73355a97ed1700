#pragma once

#include <string>
#include <vector>

#include "platform/Colors.h"
#include "platform/Geometry.h"

// Appends the polyline `points`, drawn with the canvas's line rule in color
// `pen`, as SVG polylines whose crisp-edged strokes cover the pixels the
// canvas draws and no others, on a picture of width x height pixels. Each
// gets the stroke width its segments need; a run of segments goes on while
// they lean the same way and share a width.
void WriteSvgPath(std::string& svg, TColor pen, const std::vector<TPoint>& points, int width,
                  int height);
