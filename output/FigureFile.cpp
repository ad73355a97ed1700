/*
 * Picks the PNG or SVG format from a path's ending and writes the figure in it, as the raster's
 * PNG encoding or the recorder's SVG text, through an atomic file write.
 */
#include "output/FigureFile.h"

#include <algorithm>
#include <cctype>

#include "output/AtomicFile.h"
#include "output/PngEncoder.h"

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

bool FigureFormatOf(std::string_view path, FigureFormat& format) {
    if (EndsWithIgnoringCase(path, ".png")) {
        format = FigureFormat::Png;
        return true;
    }
    if (EndsWithIgnoringCase(path, ".svg")) {
        format = FigureFormat::Svg;
        return true;
    }
    return false;
}

void SaveFigure(const std::string& path, FigureFormat format, const TCanvas& canvas,
                const SvgRecorder& drawing) {
    // The bytes are made in full before the write starts, so an encoding that throws leaves the
    // file untouched.
    WriteFileAtomically(path, format == FigureFormat::Png ? EncodePng(canvas) : drawing.Svg());
}
