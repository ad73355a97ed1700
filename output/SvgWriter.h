#pragma once

#include <string>

#include "output/DrawingRecord.h"
#include "output/FigureSettings.h"
#include "platform/Canvas.h"

// The figure as an SVG picture of the drawing area's size, one unit a
// pixel: every shape of the record at its real position, on white, cut to
// the drawing area.
std::string WriteSvg(const TCanvas& raster, const DrawingRecord& record,
                     const FigureSettings& settings);
