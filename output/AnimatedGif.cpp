#include "output/AnimatedGif.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "output/FigureText.h"

namespace {

// Threads that compress frames, each its own in turn: with the one that
// plays, as many as two cores keep busy.
constexpr std::size_t Lanes = 2;
// Frames waiting to be written: enough to ride out an uneven frame, few
// enough that what they hold stays small.
constexpr std::size_t QueuedFrames = 2 * Lanes;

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
    : stream_(path, CheckedLoops(timing)) {}

void AnimatedGif::Frame(const TCanvas& canvas, const RasterPixel* before, const TRect& changed) {
    if (lanes_.empty()) {
        stream_.Start(canvas.Width(), canvas.Height());
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            lanes_.push_back(
                std::make_unique<Lane>(stream_.Path(), canvas.Width(), canvas.Height()));
        }
    }
    const std::size_t size = static_cast<std::size_t>(changed.Right - changed.Left) *
                             static_cast<std::size_t>(changed.Bottom - changed.Top);
    std::vector<unsigned char> seeThrough = Buffer(size);
    const std::size_t unchanged = Indices(canvas, before, changed, seeThrough.data());
    // Where most pixels are unchanged, as in a drag's moves, their long
    // transparent runs pack better than the drawing's own; only where few
    // are is the opaque image tried too, and the smaller kept.
    const bool tryOpaque = unchanged > 0 && 2 * unchanged < size;
    std::vector<unsigned char> opaque = tryOpaque ? Buffer(size) : std::vector<unsigned char>();
    if (tryOpaque) {
        Indices(canvas, nullptr, changed, opaque.data());
    }
    Lane& lane = *lanes_[frames_++ % Lanes];
    auto encoded =
        lane.thread.Run([&gif = lane.gif, changed, transparent = unchanged > 0, tryOpaque,
                         seeThrough = std::move(seeThrough), opaque = std::move(opaque)]() mutable {
            Image image{gif.Encode(changed, seeThrough.data()), transparent, {}};
            if (tryOpaque) {
                std::string bytes = gif.Encode(changed, opaque.data());
                if (bytes.size() <= image.bytes.size()) {
                    image.bytes = std::move(bytes);
                    image.transparent = false;
                }
            }
            image.buffers[0] = std::move(seeThrough);
            image.buffers[1] = std::move(opaque);
            return image;
        });
    encodings_.push_back(Encoding{std::move(encoded), std::nullopt});
}

std::vector<unsigned char> AnimatedGif::Buffer(std::size_t size) {
    std::vector<unsigned char> buffer;
    if (!spare_.empty()) {
        buffer = std::move(spare_.back());
        spare_.pop_back();
    }
    if (buffer.size() < size) {
        buffer.resize(size);
    }
    return buffer;
}

std::size_t AnimatedGif::Indices(const TCanvas& canvas, const RasterPixel* before,
                                 const TRect& rect, unsigned char* into) const {
    // Every pixel's color was checked in the first frame or when it changed.
    PaletteIndex palette;
    const auto index = [&](RasterPixel pixel, std::size_t x, std::int32_t y) {
        const int found = palette.Of(pixel);
        if (found < 0) {
            throw FileWriteError(
                stream_.Path(), "the drawing has a color that is none of the window's, #" +
                                    HexColor(FromRasterPixel(pixel)) + " at (" +
                                    std::to_string(rect.Left + x) + ", " + std::to_string(y) + ")");
        }
        return static_cast<unsigned char>(found);
    };
    const std::size_t width = static_cast<std::size_t>(rect.Right - rect.Left);
    std::size_t unchanged = 0;
    for (std::int32_t y = rect.Top; y < rect.Bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * canvas.Width() + rect.Left;
        const RasterPixel* const now = canvas.Bits() + row;
        const RasterPixel* const was = before ? before + row : nullptr;
        unsigned char* const out = into + static_cast<std::size_t>(y - rect.Top) * width;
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
    encodings_.back().units = units;
    WriteOut(QueuedFrames);
}

void AnimatedGif::WriteOut(std::size_t waiting) {
    while (!encodings_.empty() && encodings_.front().units) {
        Encoding& first = encodings_.front();
        if (encodings_.size() <= waiting &&
            first.image.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return;
        }
        Image image = first.image.get(); // or what its encoding threw
        stream_.Put(*first.units, image.bytes, image.transparent);
        encodings_.pop_front();
        for (std::vector<unsigned char>& buffer : image.buffers) {
            if (!buffer.empty()) {
                spare_.push_back(std::move(buffer));
            }
        }
    }
}

void AnimatedGif::Commit() {
    WriteOut(0);
    stream_.Commit();
}
