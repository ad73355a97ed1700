#pragma once

#include <string>
#include <string_view>

#include "output/SvgRecorder.h"
#include "platform/Canvas.h"

enum class FigureFormat { Png, Svg };

// The format that a file name's extension asks for, ".png" or ".svg" in
// any case; false for any other name.
bool FigureFormatOf(std::string_view path, FigureFormat& format);

// Writes the figure to `path` through a temporary file: PNG is the raster
// pixel for pixel, SVG what `drawing` recorded. Throws FileWriteError.
void SaveFigure(const std::string& path, FigureFormat format, const TCanvas& canvas,
                const SvgRecorder& drawing);
