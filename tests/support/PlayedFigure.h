// A figure script played as marovel-figure plays it, with the drawing
// record that listened.
#pragma once

#include <string>

#include "output/DrawingRecord.h"
#include "script/FigurePlayer.h"

class PlayedFigure {
public:
    // Plays the script in the file `path` on a drawing area of the window's
    // size; the error boxes it raises are shown nowhere. Throws
    // std::runtime_error when the file cannot be read or parsed.
    explicit PlayedFigure(const std::string& path);

    const TCanvas& Raster() { return player_.Canvas(); }
    const DrawingRecord& Record() const { return record_; }

private:
    FigurePlayer player_{631, 435};
    DrawingRecord record_{player_.Canvas()};
};
