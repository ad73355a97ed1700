#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "output/AtomicFile.h"
#include "platform/Canvas.h"

struct GifFileType;

// The window's colors, which every pixel of the drawing area has: a GIF
// holds them exactly, with nothing dithered. A pixel's palette index is its
// color's place here.
std::span<const TColor> WindowColors();
// The palette index that frames mark transparent.
constexpr unsigned char GifTransparentIndex = 7;

// The GIF stream of an animation, encoded by giflib from palette indices
// and written through an AtomicFileWriter as each frame's delay becomes
// known. Frames stay over the one before (no disposal). Delays are in
// hundredths of a second; a frame longer than the 655.35 seconds that one
// holds goes on in invisible frames. `loops` is how often it plays, or
// AnimationTiming::Forever: the NETSCAPE2.0 extension holds the loops - 1
// repeats that viewers play after the first time.
class GifEncoder {
public:
    GifEncoder(const std::string& path, int loops);
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    const std::string& Path() const { return file_.Path(); }
    void CheckSignals() const { file_.CheckSignals(); }

    // The screen, the palette and the loops, before the first frame.
    void Start(int width, int height);
    // The image of a frame at `rect`: `indices`, row by row, where
    // `seeThrough` says whether any is transparent; or `opaque`'s, unless
    // empty or larger once encoded. giflib masks the indices it is given,
    // in place, which leaves a palette index as it is.
    void Frame(const TRect& rect, std::vector<unsigned char>& indices, bool seeThrough,
               std::vector<unsigned char>& opaque);
    void Duration(std::int64_t units);
    void Commit();

private:
    static int Append(GifFileType* gif, const unsigned char* bytes, int length);
    void Check(int result) const;
    std::string Encode(const TRect& rect, std::vector<unsigned char>& indices);
    void PutFrame(std::int64_t delay, bool transparent, const std::string& image);
    void Flush();

    AtomicFileWriter file_;
    int loops_;
    GifFileType* gif_ = nullptr;
    std::string* into_;   // where giflib's bytes go: out_, or an image being encoded
    std::string out_;     // bytes for the file, written at each frame's end
    std::string pending_; // the last frame's image, until its delay is known
    bool pendingTransparent_ = false;
    std::string filler_; // one transparent pixel, to lengthen a frame
};
