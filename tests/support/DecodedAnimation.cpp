/*
 * Reads animation files back into pixels that tests compare against expected frames. DecodeGif
 * loads the whole file with giflib and replays its frames onto one screen buffer. Before each
 * frame it applies the disposal the previous frame asked for, then stores a copy of the screen
 * once the frame is drawn. Repeats finds the loop count among the first frame's extension blocks.
 * ReadPng decodes a PNG to RGB and packs it the same way, and Differing counts mismatches between
 * two rasters.
 */
#include "tests/support/DecodedAnimation.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <png.h>
#include <stdexcept>

namespace {

// Sets the top byte to 0xFF and puts red, green and blue in the three bytes below.
RasterPixel PixelOf(const GifColorType& color) {
    return 0xFF000000u | (RasterPixel{color.Red} << 16) | (RasterPixel{color.Green} << 8) |
           color.Blue;
}

// The match is an 11-byte application block with that identifier, followed by a 3-byte sub-block
// whose first byte is 1. The count is little-endian in the next two bytes, e.g. 1, 44, 1 gives
// 300.
std::optional<int> Repeats(const SavedImage& first) {
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = first.ExtensionBlocks[i];
        const ExtensionBlock& next = first.ExtensionBlocks[i + 1];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 &&
            next.Bytes[0] == 1) {
            return next.Bytes[1] | (next.Bytes[2] << 8);
        }
    }
    return std::nullopt;
}

} // namespace

DecodedGif DecodeGif(const std::string& path) {
    int error = 0;
    // The deleter closes the file on every exit, including the throws below.
    const auto close = [](GifFileType* gif) { DGifCloseFile(gif, nullptr); };
    const std::unique_ptr<GifFileType, decltype(close)> gif(DGifOpenFileName(path.c_str(), &error),
                                                            close);
    if (!gif || DGifSlurp(gif.get()) == GIF_ERROR) {
        // When opening fails there is no handle, so the reason comes from the out-parameter; after
        // a failed slurp it comes from the handle.
        throw std::runtime_error(path + ": " + GifErrorString(gif ? gif->Error : error));
    }
    DecodedGif decoded;
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    if (gif->ImageCount > 0) {
        decoded.repeats = Repeats(gif->SavedImages[0]);
    }
    const ColorMapObject* const global = gif->SColorMap;
    // The background comes from the global palette when its index is valid, otherwise it is white.
    const RasterPixel background = global && gif->SBackGroundColor < global->ColorCount
                                       ? PixelOf(global->Colors[gif->SBackGroundColor])
                                       : 0xFFFFFFFFu;
    std::vector<RasterPixel> screen(static_cast<std::size_t>(decoded.width) * decoded.height,
                                    background);
    std::vector<RasterPixel> saved;
    TRect previousRect;
    // Starting at unspecified means the first frame finds nothing to dispose, so the unset
    // previousRect is never read.
    int previousDisposal = DISPOSAL_UNSPECIFIED;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control = {};
        // These are preset so any field the call leaves untouched reads as no transparency and
        // zero.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif.get(), i, &control);
        // What the frame before asked to leave behind it.
        if (previousDisposal == DISPOSE_BACKGROUND) {
            // Background disposal clears only the previous frame's rectangle, not the whole
            // screen.
            for (int y = previousRect.Top; y < previousRect.Bottom; ++y) {
                for (int x = previousRect.Left; x < previousRect.Right; ++x) {
                    screen[static_cast<std::size_t>(y) * decoded.width + x] = background;
                }
            }
        } else if (previousDisposal == DISPOSE_PREVIOUS) {
            // Restores the screen as it stood before the previous frame was drawn.
            screen = saved;
        }
        if (control.DisposalMode == DISPOSE_PREVIOUS) {
            // The screen is saved before drawing, so that the next frame can undo this one.
            saved = screen;
        }
        const GifImageDesc& desc = image.ImageDesc;
        // A frame's local palette takes precedence over the global one.
        const ColorMapObject* const colors = desc.ColorMap ? desc.ColorMap : global;
        if (!colors) {
            throw std::runtime_error(path + ": a frame without colors");
        }
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const int index = image.RasterBits[static_cast<std::size_t>(y) * desc.Width + x];
                const int sx = desc.Left + x;
                const int sy = desc.Top + y;
                // Transparent indices leave the screen as it was, and pixels falling past the
                // screen's edge are skipped.
                if (index == control.TransparentColor || sx >= decoded.width ||
                    sy >= decoded.height) {
                    continue;
                }
                if (index >= colors->ColorCount) {
                    throw std::runtime_error(path + ": an index past the palette");
                }
                screen[static_cast<std::size_t>(sy) * decoded.width + sx] =
                    PixelOf(colors->Colors[index]);
            }
        }
        previousRect = TRect{desc.Left, desc.Top, desc.Left + desc.Width, desc.Top + desc.Height};
        previousDisposal = control.DisposalMode;
        // shown is a copy taken after drawing and before this frame's own disposal, which the next
        // iteration applies.
        decoded.frames.push_back({previousRect, control.DelayTime, control.DisposalMode,
                                  control.TransparentColor != NO_TRANSPARENT_COLOR, screen});
    }
    return decoded;
}

std::vector<RasterPixel> ReadPng(const std::string& path, int& width, int& height) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        throw std::runtime_error(path + ": " + png.message);
    }
    // RGB drops any alpha channel, leaving 3 bytes a pixel; the stride of 0 means the rows are
    // packed.
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        throw std::runtime_error(path + ": " + png.message);
    }
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    std::vector<RasterPixel> pixels;
    pixels.reserve(bytes.size() / 3);
    // The i + 2 bound stops at whole pixels only.
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        pixels.push_back(0xFF000000u | (RasterPixel{bytes[i]} << 16) |
                         (RasterPixel{bytes[i + 1]} << 8) | bytes[i + 2]);
    }
    return pixels;
}

std::size_t Differing(const std::vector<RasterPixel>& a, const std::vector<RasterPixel>& b) {
    // Extra pixels in the longer raster each count as differing: sizes 10 and 7 with one mismatch
    // give 4.
    std::size_t count = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        count += a[i] != b[i];
    }
    return count;
}
