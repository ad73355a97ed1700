#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Colors.h"

// One drawing call as the drawing record keeps it: a path of LineTo's
// through its vertices, an Ellipse() of the box between its two corners,
// or a FillRect() of that rectangle, with the canvas's colors at the call.
// The vertices lie in an array beside the shapes.
struct RecordedShape {
    enum Kind : std::uint8_t { Path, Ellipse, Fill } kind;
    TColor pen;
    TColor brush;
    std::size_t first;  // the first vertex
    std::uint32_t size; // vertices (Ellipse, Fill: the two corners); 0 once painted over

    // Its segments, each of which paints pixels of its own: a path's
    // LineTo's, or the whole ellipse or rectangle.
    std::uint32_t Segments() const { return size == 0 ? 0 : kind == Path ? size - 1 : 1; }

    // Whether every pixel it paints is white, as the raster starts.
    bool IsWhite() const {
        constexpr RasterPixel white = ToRasterPixel(clWhite);
        const bool penWhite = ToRasterPixel(pen) == white;
        const bool brushWhite = ToRasterPixel(brush) == white;
        return kind == Path ? penWhite : kind == Fill ? brushWhite : penWhite && brushWhite;
    }
};
