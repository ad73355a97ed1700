// Animations read back as a viewer shows them: a GIF decoded by giflib,
// each frame composited over what the frames before left, and PNG frames
// decoded by libpng.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"

struct DecodedGif {
    struct Frame {
        TRect rect;    // where its image lies
        int delay = 0; // hundredths of a second
        int disposal = 0;
        bool transparent = false;       // whether it marks an index transparent
        std::vector<RasterPixel> shown; // the screen once it is drawn
    };
    int width = 0;
    int height = 0;
    // The NETSCAPE2.0 extension's count of repeats, 0 for forever; none
    // without the extension.
    std::optional<int> repeats;
    std::vector<Frame> frames;
};

// Throws std::runtime_error when giflib cannot read the file.
DecodedGif DecodeGif(const std::string& path);

// A PNG's pixels, row by row, as the raster holds them; throws
// std::runtime_error when libpng cannot read the file.
std::vector<RasterPixel> ReadPng(const std::string& path, int& width, int& height);

// How many pixels of two rasters of one size differ.
std::size_t Differing(const std::vector<RasterPixel>& a, const std::vector<RasterPixel>& b);
