#pragma once

#include <string>

#include "platform/Canvas.h"

// A raster of width x height pixels, row by row, as a PNG file's bytes:
// 8-bit RGB, pixel for pixel.
std::string EncodePng(const RasterPixel* pixels, int width, int height);

// The canvas's raster as a PNG file's bytes.
std::string EncodePng(const TCanvas& canvas);
