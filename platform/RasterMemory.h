#pragma once

#include <cstddef>

#include "platform/Colors.h"

// The pixels of one raster, in memory mapped for it alone. Resizing remaps
// the same pages instead of copying them into a second block, so a raster
// that grows or shrinks never has two copies of itself in memory, and a
// smaller raster gives the pages it no longer needs back to the system.
class RasterMemory {
public:
    RasterMemory() = default;
    ~RasterMemory();
    RasterMemory(const RasterMemory&) = delete;
    RasterMemory& operator=(const RasterMemory&) = delete;

    // Room for `pixels` pixels. The first pixels, up to the smaller of the
    // old and new counts, keep their values; the others are unspecified.
    // Throws std::bad_alloc when the system has no memory for it.
    void Resize(std::size_t pixels);

    RasterPixel* Data() const { return data_; }

private:
    RasterPixel* data_ = nullptr;
    std::size_t bytes_ = 0; // the length mapped, whole pages
};
