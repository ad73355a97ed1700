#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/AnimationTiming.h"
#include "output/FigureAnimation.h"
#include "output/GifEncoder.h"
#include "output/JobThread.h"

// An animated GIF of the frames as they come: the first frame whole, each
// later one as the rectangle around what changed, with the pixels inside it
// that did not change transparent: always when they are most of it, and
// otherwise wherever that makes the frame smaller. A pixel of a color that
// is none of the window's fails the frame, naming it. The palette indices
// are found here, as the script plays; giflib encodes them on a thread of
// its own meanwhile, a few frames behind at most, into the same bytes.
class AnimatedGif : public FrameSink {
public:
    AnimatedGif(const std::string& path, const AnimationTiming& timing);

    std::int64_t UnitsPerSecond() const override { return 100; }
    void Frame(const TCanvas& canvas, const RasterPixel* before, const TRect& changed) override;
    void Duration(std::int64_t units) override;
    void CheckSignals() const override { encoder_.CheckSignals(); }
    void Commit() override;

private:
    std::size_t Indices(const TCanvas& canvas, const RasterPixel* before, const TRect& rect,
                        std::vector<unsigned char>& into) const;

    GifEncoder encoder_;
    bool started_ = false;
    JobThread encoding_; // last: it stops before the encoder goes
};
