#pragma once

#include <string>

#include "platform/Canvas.h"

// The canvas's raster as a PNG file's bytes: 8-bit RGB, pixel for pixel.
std::string EncodePng(const TCanvas& canvas);
