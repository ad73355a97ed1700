#pragma once

#include <string>

#include "output/DrawingRecord.h"
#include "output/FigureSettings.h"
#include "platform/Canvas.h"

// The figure as a TikZ picture for \input in a LaTeX document that loads
// tikz: every shape of the record at its real position, y upwards, in
// units of one pixel that the settings' TikZ width gives the drawing area's
// width; its bounding box and clip are the drawing area.
std::string WriteTikz(const TCanvas& raster, const DrawingRecord& record,
                      const FigureSettings& settings);
