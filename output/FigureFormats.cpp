/*
 * Holds the table of figure formats, each an extension, a dialog filter and a writer, and the
 * lookups over it: by a path's ending and as a list of extensions. Making a figure turns a
 * writer's std::bad_alloc or std::runtime_error into FileWriteError naming the file, and saving
 * makes the bytes before writing them.
 */
#include "output/FigureFormats.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <stdexcept>

#include "output/AtomicFile.h"
#include "output/PdfWriter.h"
#include "output/PngEncoder.h"
#include "output/SvgWriter.h"
#include "output/TikzWriter.h"

namespace {

constexpr FigureFormat Formats[] = {
    {".png", "PNG image (*.png)", WritePng},
    {".svg", "SVG image (*.svg)", WriteSvg},
    {".pdf", "PDF document (*.pdf)", WritePdf},
    {".tikz", "TikZ picture (*.tikz)", WriteTikz},
};

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), text.end() - ending.size(),
                      [](char lower, char any) {
                          return std::tolower(static_cast<unsigned char>(any)) == lower;
                      });
}

} // namespace

std::span<const FigureFormat> FigureFormats() {
    return Formats;
}

const FigureFormat* FigureFormatOf(std::string_view path) {
    // The first row in table order whose extension the path ends in wins; "x.PNG" matches ".png"
    // since only the path's letters are lowered.
    for (const FigureFormat& format : Formats) {
        if (EndsWithIgnoringCase(path, format.extension)) {
            return &format;
        }
    }
    return nullptr;
}

std::string FigureExtensions() {
    std::string list;
    for (const FigureFormat& format : Formats) {
        // After ".png" and ".svg" the list is ".png, .svg"; the separator is left out only before
        // the first extension.
        list += (list.empty() ? "" : ", ") + std::string(format.extension);
    }
    return list;
}

std::string MakeFigure(const std::string& path, const FigureFormat& format, const TCanvas& raster,
                       const DrawingRecord& record, const FigureSettings& settings) {
    // Checked before the writer runs, so no writer is given a raster of zero width or height.
    if (raster.Width() <= 0 || raster.Height() <= 0) {
        throw FileWriteError(path, "The drawing area has no pixels.");
    }
    try {
        return format.write(raster, record, settings);
    } catch (const std::bad_alloc&) {
        throw FileWriteError(path, "There is not enough memory to make the figure.");
    } catch (const std::runtime_error& error) {
        throw FileWriteError(path, error.what());
    }
}

void SaveFigure(const std::string& path, const FigureFormat& format, const TCanvas& raster,
                const DrawingRecord& record, const FigureSettings& settings) {
    WriteFileAtomically(path, MakeFigure(path, format, raster, record, settings));
}
