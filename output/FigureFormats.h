#pragma once

#include <span>
#include <string>
#include <string_view>

#include "output/DrawingRecord.h"
#include "output/FigureSettings.h"
#include "platform/Canvas.h"

// Makes a figure file's bytes from the raster and the drawing record;
// throws std::runtime_error with the reason when it cannot.
using FigureWriter = std::string (*)(const TCanvas& raster, const DrawingRecord& record,
                                     const FigureSettings& settings);

// One format a figure is saved in: the window's save dialog and
// marovel-figure both offer exactly the rows of FigureFormats().
struct FigureFormat {
    std::string_view extension; // with its dot, in lower case: ".png"
    std::string_view filter;    // the save dialog's name filter
    FigureWriter write;
};

std::span<const FigureFormat> FigureFormats();

// The row whose extension `path` ends in, in any case; null for none.
const FigureFormat* FigureFormatOf(std::string_view path);

// The extensions of the table, for messages: ".png, .svg, .pdf, .tikz".
std::string FigureExtensions();

// The figure's bytes in `format`, for the file `path`. Throws FileWriteError
// naming the file and the reason when they cannot be made.
std::string MakeFigure(const std::string& path, const FigureFormat& format, const TCanvas& raster,
                       const DrawingRecord& record, const FigureSettings& settings = {});

// Writes the figure to `path` in `format` through a temporary file, so that
// a failure leaves what was there. Throws FileWriteError naming the file
// and the reason.
void SaveFigure(const std::string& path, const FigureFormat& format, const TCanvas& raster,
                const DrawingRecord& record, const FigureSettings& settings = {});
