#pragma once

#include <string>

#include "output/DrawingRecord.h"
#include "output/FigureSettings.h"
#include "platform/Canvas.h"

// A raster of width x height pixels, row by row, as a PNG file's bytes:
// 8-bit RGB, each pixel as a block of scale x scale.
std::string EncodePng(const RasterPixel* pixels, int width, int height, int scale = 1);

// The figure as a PNG: the raster exactly, each pixel a block of the
// settings' PNG scale; the record plays no part.
std::string WritePng(const TCanvas& raster, const DrawingRecord& record,
                     const FigureSettings& settings);
