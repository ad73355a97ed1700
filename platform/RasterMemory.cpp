/*
 * Keeps a raster's pixels in one private anonymous mapping sized in whole pages. The first nonzero
 * Resize maps it, later ones remap it where it is or elsewhere, a zero size unmaps it, and the
 * destructor unmaps what is left.
 */
#include "platform/RasterMemory.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {

std::size_t WholePages(std::size_t bytes) {
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to a multiple of the page size: with 4096-byte pages, 5000 bytes become 8192.
    return (bytes + page - 1) / page * page;
}

} // namespace

RasterMemory::~RasterMemory() {
    if (data_ != nullptr) {
        munmap(data_, bytes_);
    }
}

void RasterMemory::Resize(std::size_t pixels) {
    // Refused before multiplying, so the byte count cannot wrap.
    if (pixels > SIZE_MAX / sizeof(RasterPixel)) {
        throw std::bad_alloc();
    }
    const std::size_t bytes = WholePages(pixels * sizeof(RasterPixel));
    // A pixel count that needs the same pages as now leaves the mapping untouched.
    if (bytes == bytes_) {
        return;
    }
    if (bytes == 0) {
        munmap(data_, bytes_);
        data_ = nullptr;
        bytes_ = 0;
        return;
    }
    // mremap moves the page tables, never the pixels: no second raster.
    void* mapped = data_ == nullptr ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                    : mremap(data_, bytes_, bytes, MREMAP_MAYMOVE);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    data_ = static_cast<RasterPixel*>(mapped);
    bytes_ = bytes;
}
