// Holds a rendering of a vector figure against the raster of the same
// script, played here as marovel-figure plays it. Each pixel of the
// rendering is first snapped to the nearest of the window's colors, so that
// an anti-aliased edge counts as the color it is closest to. Then every
// pixel the rendering shows in a color must lie within one pixel (its own
// place or one of the eight around it) of a raster pixel of that color; or,
// where a later shape covers the path on the raster, lie within one pixel
// of a path of that color (tests/support/PaintedNear.h) beside a raster
// pixel of the covering color. A later white stroke hides what it covers on
// both: a stroke the raster erased must not show. And the rendering must
// show the figure: each color in at least half as many pixels as the
// raster.
//
//   rendering_matches_figure SCRIPT RENDERING
//
// Prints what it found; exit status 0 when it holds, 1 when not, 2 when a
// file cannot be read.
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <png.h>
#include <string>
#include <vector>

#include "tests/support/PaintedNear.h"
#include "tests/support/PixelPicture.h"
#include "tests/support/PlayedFigure.h"

namespace {

constexpr std::array<TColor, 5> WindowColors = {clWhite, clBlack, clRed, clBlue, clAqua};

struct Rendering {
    int width = 0;
    int height = 0;
    std::vector<TColor> pixels; // snapped
    TColor At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

int Channel(TColor color, int shift) {
    return static_cast<int>((color >> shift) & 0xFF);
}

// The nearest window color; white on a tie.
TColor Snapped(int r, int g, int b) {
    TColor nearest = clWhite;
    int best = -1;
    for (const TColor window : WindowColors) {
        const int dr = r - Channel(window, 0), dg = g - Channel(window, 8),
                  db = b - Channel(window, 16);
        const int distance = dr * dr + dg * dg + db * db;
        if (best < 0 || distance < best) {
            best = distance;
            nearest = window;
        }
    }
    return nearest;
}

// Any PNG, flattened over white, each pixel snapped.
bool Read(const char* path, Rendering& rendering) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path)) {
        std::fprintf(stderr, "%s: %s\n", path, png.message);
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    const png_color background{255, 255, 255};
    if (!png_image_finish_read(&png, &background, bytes.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", path, png.message);
        return false;
    }
    rendering.width = static_cast<int>(png.width);
    rendering.height = static_cast<int>(png.height);
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        rendering.pixels.push_back(Snapped(bytes[i], bytes[i + 1], bytes[i + 2]));
    }
    return true;
}

// Whether a raster pixel within one pixel of (x, y) is of `color`, or, with
// `other`, of any color but white and `color`.
bool RasterNear(const TCanvas& raster, int x, int y, TColor color, bool other) {
    for (int j = std::max(y - 1, 0); j <= std::min(y + 1, raster.Height() - 1); ++j) {
        for (int i = std::max(x - 1, 0); i <= std::min(x + 1, raster.Width() - 1); ++i) {
            const TColor there = raster.Pixel(i, j);
            if (other ? there != clWhite && there != color : there == color) {
                return true;
            }
        }
    }
    return false;
}

int Check(const char* script, const char* path) {
    const std::string name = std::filesystem::path(path).filename().string();
    PlayedFigure figure(script);
    const TCanvas& raster = figure.Raster();
    PaintedNear painted;
    figure.Record().Feed(painted);
    Rendering rendering;
    if (!Read(path, rendering)) {
        return 2;
    }
    if (rendering.width != raster.Width() || rendering.height != raster.Height()) {
        std::printf("FAIL %s: the raster is %d x %d, the rendering %d x %d\n", name.c_str(),
                    raster.Width(), raster.Height(), rendering.width, rendering.height);
        return 1;
    }
    std::map<TColor, int> shown, drawn;
    int stray = 0;
    std::string first;
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            ++drawn[raster.Pixel(x, y)];
            const TColor color = rendering.At(x, y);
            ++shown[color];
            if (color == clWhite || RasterNear(raster, x, y, color, false) ||
                (painted.Near(x, y, color) && RasterNear(raster, x, y, color, true))) {
                continue;
            }
            if (++stray <= 5) {
                first +=
                    " (" + std::to_string(x) + ", " + std::to_string(y) + ") " + PixelChar(color);
            }
        }
    }
    bool holds = stray == 0;
    if (!holds) {
        std::printf("FAIL %s: %d pixels show a color that no raster pixel near them has, "
                    "first%s\n",
                    name.c_str(), stray, first.c_str());
    }
    for (const TColor color : WindowColors) {
        if (color != clWhite && 2 * shown[color] < drawn[color]) {
            std::printf("FAIL %s: '%c' shows in %d pixels, the raster has %d\n", name.c_str(),
                        PixelChar(color), shown[color], drawn[color]);
            holds = false;
        }
    }
    if (holds) {
        std::printf("%s matches the raster of its script\n", name.c_str());
    }
    return holds ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rendering_matches_figure SCRIPT RENDERING\n");
        return 2;
    }
    try {
        return Check(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
