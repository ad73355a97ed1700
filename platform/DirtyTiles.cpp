/*
 * Keeps one changed flag per 32 x 32 tile, row by row; Mark sets the flags under a rectangle, and
 * Take turns set flags into merged rectangles and clears them.
 */
#include "platform/DirtyTiles.h"

#include <algorithm>

void DirtyTiles::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    // Rounds up so that a partial tile at the right or bottom edge counts: a width of 70 gives 3
    // columns.
    columns_ = (width + Size - 1) / Size;
    rows_ = (height + Size - 1) / Size;
    // Every tile starts changed, so the first Take reports the whole raster.
    changed_.assign(static_cast<std::size_t>(columns_) * rows_, 1);
}

void DirtyTiles::Mark(std::int64_t left, std::int64_t top, std::int64_t right,
                      std::int64_t bottom) {
    // Inclusive tile ranges from the first pixel's tile to the last pixel's; left 30 and right 35
    // cover columns 0 and 1.
    for (std::int64_t row = top / Size; row <= (bottom - 1) / Size; ++row) {
        for (std::int64_t column = left / Size; column <= (right - 1) / Size; ++column) {
            At(row, column) = 1;
        }
    }
}

void DirtyTiles::Take(std::vector<TRect>& rects) {
    rects.clear();
    for (int row = 0; row < rows_; ++row) {
        const std::int32_t top = row * Size;
        const std::int32_t bottom = std::min(top + Size, height_);
        for (int column = 0; column < columns_; ++column) {
            if (!At(row, column)) {
                continue;
            }
            // Takes the longest run of changed tiles in this row and clears them, so each is
            // reported once.
            const int first = column;
            while (column + 1 < columns_ && At(row, column + 1)) {
                ++column;
            }
            std::fill(&At(row, first), &At(row, column) + 1, 0);
            const std::int32_t left = first * Size;
            const std::int32_t right = std::min((column + 1) * Size, width_);
            // A run under one of the same columns above grows that one down.
            const auto above = std::find_if(rects.begin(), rects.end(), [&](const TRect& r) {
                return r.Left == left && r.Right == right && r.Bottom == top;
            });
            if (above != rects.end()) {
                above->Bottom = bottom;
            } else {
                rects.push_back(TRect{left, top, right, bottom});
            }
        }
    }
}
