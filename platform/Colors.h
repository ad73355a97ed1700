#pragma once

#include <cstdint>

// A color as the drawing code names it: $00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clAqua = 0xFFFF00;

// The raster stores pixels as 0xFFRRGGBB, the layout an RGB32 image shows directly.
using RasterPixel = std::uint32_t;

constexpr RasterPixel ToRasterPixel(TColor color) {
    const std::uint32_t red = color & 0xFF;
    const std::uint32_t green = (color >> 8) & 0xFF;
    const std::uint32_t blue = (color >> 16) & 0xFF;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

constexpr TColor FromRasterPixel(RasterPixel pixel) {
    const std::uint32_t red = (pixel >> 16) & 0xFF;
    const std::uint32_t green = (pixel >> 8) & 0xFF;
    const std::uint32_t blue = pixel & 0xFF;
    return red | (green << 8) | (blue << 16);
}
