#pragma once

#include <string>

#include "output/DrawingRecord.h"
#include "output/FigureSettings.h"
#include "platform/Canvas.h"

// The figure as a one-page PDF of the drawing area's size, one point a
// pixel, drawn by cairo: every shape of the record at its real position, on
// white, cut to the drawing area.
std::string WritePdf(const TCanvas& raster, const DrawingRecord& record,
                     const FigureSettings& settings);
