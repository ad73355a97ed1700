#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "output/AnimationTiming.h"
#include "output/AtomicFile.h"
#include "output/FigureAnimation.h"

struct GifFileType;

// The window's colors, which every pixel of the drawing area has: a GIF
// holds them exactly, with nothing dithered.
std::span<const TColor> WindowColors();

// An animated GIF, encoded by giflib and written as the frames come, through
// an AtomicFileWriter: the first frame whole, each later one as the rectangle
// around what changed, over the frame before (which stays: no disposal),
// with the pixels that did not change inside it transparent: always when
// they are most of it, and otherwise wherever that makes the frame smaller. The palette is the
// window's colors; a pixel of another color fails the write, naming it. Delays are in hundredths of
// a second, a frame longer than the 655.35 seconds that one holds going on in invisible frames. It
// loops forever, or plays `loops` times: the NETSCAPE2.0 extension holds the loops - 1 repeats that
// viewers play after the first time, and a GIF that plays once has none.
class AnimatedGif : public FrameSink {
public:
    AnimatedGif(const std::string& path, const AnimationTiming& timing);
    ~AnimatedGif() override;
    AnimatedGif(const AnimatedGif&) = delete;
    AnimatedGif& operator=(const AnimatedGif&) = delete;

    std::int64_t UnitsPerSecond() const override { return 100; }
    void Frame(const TCanvas& canvas, const RasterPixel* before, const TRect& changed) override;
    void Duration(std::int64_t units) override;
    void CheckSignals() const override { file_.CheckSignals(); }
    void Commit() override;

private:
    static int Append(GifFileType* gif, const unsigned char* bytes, int length);
    void Check(int result) const;
    void Start(int width, int height);
    std::string Encode(const TRect& rect, std::vector<unsigned char>& indices);
    void PutFrame(std::int64_t delay, bool transparent, const std::string& image);
    void Flush();

    AtomicFileWriter file_;
    int loops_;
    GifFileType* gif_ = nullptr;
    std::string* into_; // where giflib's bytes go: out_, or an image being encoded
    std::string out_;   // bytes for the file, written at each frame's end
    bool started_ = false;
    std::string pending_; // the last frame's image, until its delay is known
    bool pendingTransparent_ = false;
    std::string filler_; // one transparent pixel, to lengthen a frame
    std::vector<unsigned char> opaque_;
    std::vector<unsigned char> transparent_;
};
