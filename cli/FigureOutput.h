#pragma once

#include "cli/FigureOptions.h"
#include "output/DrawingRecord.h"
#include "platform/Canvas.h"

// Writes the figure where the options say: to the output file through a
// temporary file, or to standard output. Throws FileWriteError naming the
// file (or "standard output") and the reason; a failed write to standard
// output, as to a full disk, is one too.
void WriteFigure(const FigureOptions& options, const TCanvas& raster, const DrawingRecord& record);
