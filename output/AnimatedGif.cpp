#include "output/AnimatedGif.h"

#include <algorithm>
#include <cstring>

#include "output/FigureText.h"

namespace {

// Frames waiting for the encoder: enough to ride out an uneven frame, few
// enough that what they hold stays small.
constexpr std::size_t QueuedFrames = 4;

// Pixels looked at together: most such runs are unchanged, or of one
// color, and are settled at once.
constexpr std::size_t Chunk = 16;

// Whether any of a chunk's pixels differs from `was`'s: a loop of a fixed
// length, which the compiler makes a few vector instructions.
bool Differs(const RasterPixel* now, const RasterPixel* was) {
    RasterPixel differs = 0;
    for (std::size_t i = 0; i < Chunk; ++i) {
        differs |= now[i] ^ was[i];
    }
    return differs != 0;
}

// Whether any of a chunk's pixels differs from `pixel`.
bool Differs(const RasterPixel* now, RasterPixel pixel) {
    RasterPixel differs = 0;
    for (std::size_t i = 0; i < Chunk; ++i) {
        differs |= now[i] ^ pixel;
    }
    return differs != 0;
}

// The palette index of each pixel, found again quickly for the runs of one
// color that the drawing area is made of.
class PaletteIndex {
public:
    // -1 for a color of none of the window's.
    int Of(RasterPixel pixel) {
        if (pixel != last_) {
            const TColor color = FromRasterPixel(pixel);
            const auto colors = WindowColors();
            const auto found = std::find(colors.begin(), colors.end(), color);
            lastIndex_ = found == colors.end() ? -1 : static_cast<int>(found - colors.begin());
            last_ = pixel;
        }
        return lastIndex_;
    }

private:
    RasterPixel last_ = ToRasterPixel(WindowColors()[0]);
    int lastIndex_ = 0;
};

// The loops asked for, once the whole timing is known good: before the file
// is begun.
int CheckedLoops(const AnimationTiming& timing) {
    CheckAnimationTiming(timing);
    return timing.loops;
}

} // namespace

AnimatedGif::AnimatedGif(const std::string& path, const AnimationTiming& timing)
    : encoder_(path, CheckedLoops(timing)), encoding_(QueuedFrames) {}

void AnimatedGif::Frame(const TCanvas& canvas, const RasterPixel* before, const TRect& changed) {
    if (!started_) {
        if (canvas.Width() > 65535 || canvas.Height() > 65535) {
            throw FileWriteError(encoder_.Path(), "a GIF is at most 65535 pixels wide and high");
        }
        encoding_.Post([this, width = canvas.Width(), height = canvas.Height()] {
            encoder_.Start(width, height);
        });
        started_ = true;
    }
    const std::size_t size = static_cast<std::size_t>(changed.Right - changed.Left) *
                             static_cast<std::size_t>(changed.Bottom - changed.Top);
    std::vector<unsigned char> seeThrough(size);
    const std::size_t unchanged = Indices(canvas, before, changed, seeThrough);
    // Where most pixels are unchanged, as in a drag's moves, their long
    // transparent runs pack better than the drawing's own; only where few
    // are is the opaque image tried too, and the smaller kept.
    std::vector<unsigned char> opaque;
    if (unchanged > 0 && 2 * unchanged < size) {
        opaque.resize(size);
        Indices(canvas, nullptr, changed, opaque);
    }
    encoding_.Post([this, changed, seeThrough = std::move(seeThrough), transparent = unchanged > 0,
                    opaque = std::move(opaque)]() mutable {
        encoder_.Frame(changed, seeThrough, transparent, opaque);
    });
}

std::size_t AnimatedGif::Indices(const TCanvas& canvas, const RasterPixel* before,
                                 const TRect& rect, std::vector<unsigned char>& into) const {
    // Every pixel's color was checked in the first frame or when it changed.
    PaletteIndex palette;
    const auto index = [&](RasterPixel pixel, std::size_t x, std::int32_t y) {
        const int found = palette.Of(pixel);
        if (found < 0) {
            throw FileWriteError(encoder_.Path(),
                                 "the drawing has a color that is none of the window's, #" +
                                     HexColor(FromRasterPixel(pixel)) + " at (" +
                                     std::to_string(rect.Left + x) + ", " + std::to_string(y) +
                                     ")");
        }
        return static_cast<unsigned char>(found);
    };
    const std::size_t width = static_cast<std::size_t>(rect.Right - rect.Left);
    std::size_t unchanged = 0;
    for (std::int32_t y = rect.Top; y < rect.Bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * canvas.Width() + rect.Left;
        const RasterPixel* const now = canvas.Bits() + row;
        const RasterPixel* const was = before ? before + row : nullptr;
        unsigned char* const out = into.data() + static_cast<std::size_t>(y - rect.Top) * width;
        const auto onePerPixel = [&](std::size_t from, std::size_t to) {
            for (std::size_t x = from; x < to; ++x) {
                const bool same = was && was[x] == now[x];
                out[x] = same ? GifTransparentIndex : index(now[x], x, y);
                unchanged += same ? 1 : 0;
            }
        };
        std::size_t x = 0;
        for (; x + Chunk <= width; x += Chunk) {
            if (was ? !Differs(now + x, was + x) : !Differs(now + x, now[x])) {
                std::memset(out + x, was ? GifTransparentIndex : index(now[x], x, y), Chunk);
                unchanged += was ? Chunk : 0;
            } else {
                onePerPixel(x, x + Chunk);
            }
        }
        onePerPixel(x, width);
    }
    return unchanged;
}

void AnimatedGif::Duration(std::int64_t units) {
    encoding_.Post([this, units] { encoder_.Duration(units); });
}

void AnimatedGif::Commit() {
    encoding_.Wait();
    encoder_.Commit();
}
