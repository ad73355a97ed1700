#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Geometry.h"

// For one pass over the drawing record, from its last segment to its first:
// which segment claimed each pixel of the raster first. Stored by tiles of
// 32 x 32 pixels, allocated where a segment claims a pixel, so that a little
// drawing on a large raster costs little. The tiles stay between passes; a
// pass forgets the last one's claims by moving to new owner values, so it
// touches only the tiles its segments cross. Per tile it also keeps the
// earliest segment that is not white painting there, noted before the pass.
class PixelOwners {
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    // Begins a pass over a raster of width x height pixels whose segments
    // are numbered below `segments`: no pixel is claimed.
    void Begin(int width, int height, std::uint32_t segments);

    // The segment that claimed pixel (x, y), inside the raster, in this
    // pass; if none, `segment` claims it and None is returned.
    std::uint32_t ClaimOrOwner(std::int64_t x, std::int64_t y, std::uint32_t segment) {
        std::uint32_t* tile =
            tiles_[static_cast<std::size_t>((y >> TileShift) * tilesPerRow_ + (x >> TileShift))]
                .get();
        if (!tile) {
            tile = AddTile(x, y);
        }
        std::uint32_t& owner = tile[((y & TileMask) << TileShift) | (x & TileMask)];
        if (owner >= base_) {
            return owner - base_;
        }
        owner = base_ + segment;
        return None;
    }

    // Before the pass: `segment`, not white, paints pixels within `bounds`,
    // a rectangle inside the raster.
    void NoteNotWhite(const TRect& bounds, std::uint32_t segment) {
        ForEachTile(bounds, [&](std::uint32_t& earliest) {
            earliest = std::min(earliest, segment);
            return false;
        });
    }

    // Whether a segment that is not white, drawn before `segment`, paints
    // in a tile that `bounds`, inside the raster, touches.
    bool NotWhiteBefore(const TRect& bounds, std::uint32_t segment) {
        return ForEachTile(bounds, [&](std::uint32_t& earliest) { return earliest < segment; });
    }

    // Gives back every tile.
    void Release();

    std::size_t MemoryBytes() const;

private:
    static constexpr int TileShift = 5;
    static constexpr std::int64_t TileMask = (1 << TileShift) - 1;
    static constexpr std::size_t TilePixels = std::size_t{1} << (2 * TileShift);

    std::uint32_t* AddTile(std::int64_t x, std::int64_t y);

    // Calls visit(earliest) for each tile that `bounds` touches until it returns true.
    template <class Visit> bool ForEachTile(const TRect& bounds, Visit visit) {
        for (std::int64_t ty = bounds.Top >> TileShift; ty <= (bounds.Bottom - 1) >> TileShift;
             ++ty) {
            for (std::int64_t tx = bounds.Left >> TileShift; tx <= (bounds.Right - 1) >> TileShift;
                 ++tx) {
                if (visit(earliestNotWhite_[static_cast<std::size_t>(ty * tilesPerRow_ + tx)])) {
                    return true;
                }
            }
        }
        return false;
    }

    int width_ = 0;
    int height_ = 0;
    std::int64_t tilesPerRow_ = 0;
    std::vector<std::unique_ptr<std::uint32_t[]>> tiles_; // row by row, null where unclaimed
    std::size_t tileCount_ = 0;
    std::vector<std::uint32_t> earliestNotWhite_; // per tile, this pass; None if none
    // Owner values of this pass are base_ + segment; smaller ones are
    // earlier passes' and 0 never was one.
    std::uint32_t base_ = 1;
    std::uint32_t next_ = 1;
};
