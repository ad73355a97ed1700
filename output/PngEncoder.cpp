#include "output/PngEncoder.h"

#include <csetjmp>
#include <new>
#include <png.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// What stopped libpng, for the exception thrown once it has jumped back.
struct Failure {
    std::string message;
    bool outOfMemory = false;
};

struct Output {
    std::string bytes;
    Failure failure;
};

// libpng says nothing on standard error: its error becomes the exception,
// and a warning changes nothing of the file.
[[noreturn]] void Stop(png_structp png, png_const_charp message) {
    static_cast<Failure*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void Ignore(png_structp, png_const_charp) {}

// Out of memory, the bytes stop libpng as its own errors do; the jump
// leaves this frame only once the exception is handled and gone.
void Append(png_structp png, png_bytep data, png_size_t length) {
    Output& output = *static_cast<Output*>(png_get_io_ptr(png));
    try {
        output.bytes.append(reinterpret_cast<char*>(data), length);
    } catch (const std::bad_alloc&) {
        output.failure.outOfMemory = true;
    }
    if (output.failure.outOfMemory) {
        png_error(png, "out of memory");
    }
}

void Flush(png_structp) {}

} // namespace

std::string EncodePng(const RasterPixel* pixels, int width, int height, int scale) {
    Output output;
    const std::size_t block = static_cast<std::size_t>(scale);
    std::vector<png_byte> row(static_cast<std::size_t>(width) * block * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output.failure, Stop, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, &info);
        throw std::bad_alloc(); // the only reason these fail
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // libpng's own allocations fail with a message that says memory.
        if (output.failure.outOfMemory ||
            output.failure.message.find("memory") != std::string::npos) {
            throw std::bad_alloc();
        }
        throw std::runtime_error("the PNG encoder failed: " + output.failure.message);
    }
    png_set_write_fn(png, &output, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width) * scale,
                 static_cast<png_uint_32>(height) * scale, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_byte* out = row.data();
        for (int x = 0; x < width; ++x) {
            const RasterPixel pixel = pixels[static_cast<std::size_t>(y) * width + x]; // 0xFFRRGGBB
            for (std::size_t i = 0; i < block; ++i) {
                *out++ = static_cast<png_byte>(pixel >> 16);
                *out++ = static_cast<png_byte>(pixel >> 8);
                *out++ = static_cast<png_byte>(pixel);
            }
        }
        for (std::size_t i = 0; i < block; ++i) {
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::move(output.bytes);
}

std::string WritePng(const TCanvas& raster, const DrawingRecord&, const FigureSettings& settings) {
    return EncodePng(raster.Bits(), raster.Width(), raster.Height(), settings.pngScale);
}
