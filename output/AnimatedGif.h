#pragma once

#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/AnimationTiming.h"
#include "output/FigureAnimation.h"
#include "output/GifEncoder.h"
#include "output/GifStream.h"
#include "output/JobThread.h"

// An animated GIF of the frames as they come: the first frame whole, each
// later one as the rectangle around what changed, with the pixels inside it
// that did not change transparent: always when they are most of it, and
// otherwise wherever that makes the frame smaller. A pixel of a color that
// is none of the window's fails the frame, naming it. The palette indices
// are found here, as the script plays; giflib's compression, as slow as the
// playing, is shared out among threads of their own, a few frames behind,
// and the images are written in order: the bytes are those of one encoder.
class AnimatedGif : public FrameSink {
public:
    AnimatedGif(const std::string& path, const AnimationTiming& timing);

    std::int64_t UnitsPerSecond() const override { return 100; }
    void Frame(const TCanvas& canvas, const RasterPixel* before, const TRect& changed) override;
    void Duration(std::int64_t units) override;
    void CheckSignals() const override { stream_.CheckSignals(); }
    void Commit() override;

private:
    struct Image {
        std::string bytes;
        bool transparent;
        std::vector<unsigned char> buffers[2]; // the indices, given back for later frames
    };
    struct Encoding {
        std::future<Image> image;
        std::optional<std::int64_t> units; // once the next frame has come
    };
    struct Lane {
        Lane(const std::string& path, int width, int height) : gif(path, width, height) {}
        GifEncoder gif;
        JobThread thread; // after the encoder: it stops first
    };

    // A buffer of at least `size` bytes, one given back if there is one.
    std::vector<unsigned char> Buffer(std::size_t size);
    std::size_t Indices(const TCanvas& canvas, const RasterPixel* before, const TRect& rect,
                        unsigned char* into) const;
    // Writes the timed frames whose images are ready, in order, and waits
    // for those beyond the last `waiting`.
    void WriteOut(std::size_t waiting);

    GifStream stream_;
    std::deque<Encoding> encodings_;
    std::vector<std::vector<unsigned char>> spare_;
    std::vector<std::unique_ptr<Lane>> lanes_; // last: they stop first
    std::size_t frames_ = 0;
};
