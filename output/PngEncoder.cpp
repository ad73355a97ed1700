#include "output/PngEncoder.h"

#include <csetjmp>
#include <png.h>
#include <stdexcept>
#include <vector>

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

void Flush(png_structp) {}

} // namespace

std::string EncodePng(const RasterPixel* pixels, int width, int height, int scale) {
    std::string bytes;
    const std::size_t block = static_cast<std::size_t>(scale);
    std::vector<png_byte> row(static_cast<std::size_t>(width) * block * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("the PNG encoder failed");
    }
    png_set_write_fn(png, &bytes, Append, Flush);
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
    return bytes;
}

std::string WritePng(const TCanvas& raster, const DrawingRecord&, const FigureSettings& settings) {
    return EncodePng(raster.Bits(), raster.Width(), raster.Height(), settings.pngScale);
}
