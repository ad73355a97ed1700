/*
 * Begin reuses the tiles for another pass on a raster of the same size and only moves the owner
 * base, so the last pass's values fall below base_ and read as unclaimed. A new size, or owner
 * values running out, goes through Release, which restarts the base at 1.
 */
#include "output/PixelOwners.h"

void PixelOwners::Begin(int width, int height, std::uint32_t segments) {
    // Starting at next_, base_ + segments could reach None or wrap.
    if (width != width_ || height != height_ || segments >= UINT32_MAX - next_) {
        // Another raster, or the owner values have run out: start afresh.
        Release();
        width_ = width;
        height_ = height;
        // Rounds up: a width of 33 gives (33 + 31) >> 5 = 2 tiles.
        tilesPerRow_ = (std::int64_t{width} + TileMask) >> TileShift;
        tiles_.resize(static_cast<std::size_t>(tilesPerRow_ *
                                               ((std::int64_t{height} + TileMask) >> TileShift)));
    }
    base_ = next_;
    next_ = base_ + segments;
    earliestNotWhite_.assign(tiles_.size(), None);
}

std::uint32_t* PixelOwners::AddTile(std::int64_t x, std::int64_t y) {
    auto& tile =
        tiles_[static_cast<std::size_t>((y >> TileShift) * tilesPerRow_ + (x >> TileShift))];
    tile = std::make_unique<std::uint32_t[]>(TilePixels); // zeros: claimed by no pass
    ++tileCount_;
    return tile.get();
}

void PixelOwners::Release() {
    std::vector<std::unique_ptr<std::uint32_t[]>>().swap(tiles_);
    std::vector<std::uint32_t>().swap(earliestNotWhite_);
    tileCount_ = 0;
    width_ = height_ = 0;
    tilesPerRow_ = 0;
    base_ = next_ = 1;
}

std::size_t PixelOwners::MemoryBytes() const {
    return tiles_.capacity() * sizeof(tiles_[0]) +
           (earliestNotWhite_.capacity() + tileCount_ * TilePixels) * sizeof(std::uint32_t);
}
