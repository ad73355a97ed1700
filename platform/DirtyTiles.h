#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

// Which parts of a raster have changed, in tiles of Size x Size pixels. A
// drag changes a thin curve and a few marks spread over the drawing area:
// the window copies only the tiles they touch, not the rectangle around
// them all.
class DirtyTiles {
public:
    static constexpr int Size = 32;

    // A raster of the new size, every tile changed.
    void Resize(int width, int height);

    // Marks the tile of a pixel inside the raster as changed. A copy of the
    // grid's address and width, which a drawing loop keeps in registers:
    // the members would be read again after every store of a pixel.
    class PixelMarker {
    public:
        void operator()(std::int64_t x, std::int64_t y) const {
            // Unsigned, the divisions are shifts.
            const std::size_t row = static_cast<std::size_t>(y) / Size;
            const std::size_t column = static_cast<std::size_t>(x) / Size;
            changed_[row * columns_ + column] = 1;
        }

    private:
        friend class DirtyTiles;
        PixelMarker(std::uint8_t* changed, std::size_t columns)
            : changed_(changed), columns_(columns) {}
        std::uint8_t* changed_;
        std::size_t columns_;
    };
    // Valid until the next Resize().
    PixelMarker Marker() { return {changed_.data(), static_cast<std::size_t>(columns_)}; }

    // Every tile that the pixels from (left, top) to (right - 1, bottom - 1),
    // all inside the raster, touch has changed.
    void Mark(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

    // The changed tiles as disjoint rectangles within the raster, in rows
    // from the top, in place of what `rects` held; then none is changed.
    void Take(std::vector<TRect>& rects);

private:
    std::uint8_t& At(std::int64_t row, std::int64_t column) {
        return changed_[static_cast<std::size_t>(row) * columns_ +
                        static_cast<std::size_t>(column)];
    }

    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> changed_; // 1 for a changed tile, row by row
};
