#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "output/AtomicFile.h"
#include "output/GifEncoder.h"

// The file of an animated GIF, written through an AtomicFileWriter frame by
// frame: the screen and the loops, then each frame's control block and its
// image, over the frame before (no disposal). Delays are in hundredths of
// a second; a frame longer than the 655.35 seconds that one holds goes on
// in invisible frames. `loops` is how often it plays, or
// AnimationTiming::Forever: the NETSCAPE2.0 extension holds the loops - 1
// repeats that viewers play after the first time, and a GIF that plays
// once has none.
class GifStream {
public:
    GifStream(const std::string& path, int loops);

    const std::string& Path() const { return file_.Path(); }
    void CheckSignals() const { file_.CheckSignals(); }

    void Start(int width, int height);
    // A frame's image, from an encoder of the same screen, shown `units`.
    void Put(std::int64_t units, const std::string& image, bool transparent);
    void Commit();

private:
    void PutControl(std::int64_t delay, bool transparent);
    void Flush();

    AtomicFileWriter file_;
    int loops_;
    std::optional<GifEncoder> gif_;
    std::string filler_; // one transparent pixel, to lengthen a frame
};
