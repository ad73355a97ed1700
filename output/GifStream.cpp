/*
 * Builds an animated GIF in order. Start writes the screen, the loop count and a one-pixel
 * transparent filler image. Each Put adds a frame's control blocks and image and flushes them to
 * the file, and Commit adds the trailer and commits the file.
 */
#include "output/GifStream.h"

#include <algorithm>
#include <gif_lib.h>

#include "output/AnimationTiming.h"

namespace {

constexpr std::int64_t MaxDelay = 65535; // hundredths: 16 bits

} // namespace

GifStream::GifStream(const std::string& path, int loops) : file_(path), loops_(loops) {}

void GifStream::Start(int width, int height) {
    gif_.emplace(Path(), width, height);
    if (loops_ != 1) {
        // Forever becomes 0 repeats, and loops 3 gives 2. The count is written low byte first,
        // after sub-block id 1: {1, 2, 0}.
        const int repeats = loops_ == AnimationTiming::Forever ? 0 : loops_ - 1;
        const unsigned char count[] = {1, static_cast<unsigned char>(repeats & 0xFF),
                                       static_cast<unsigned char>(repeats >> 8)};
        gif_->PutApplicationExtension("NETSCAPE2.0", count);
    }
    unsigned char pixel = GifTransparentIndex;
    filler_ = gif_->Encode(TRect{0, 0, 1, 1}, &pixel);
}

void GifStream::Put(std::int64_t units, const std::string& image, bool transparent) {
    PutControl(std::min(units, MaxDelay), transparent);
    gif_->Written() += image;
    // A long frame is split: 150000 hundredths gives the image for 65535, then two fillers, for
    // 65535 and 18930.
    for (std::int64_t left = units - MaxDelay; left > 0; left -= MaxDelay) {
        PutControl(std::min(left, MaxDelay), true);
        gif_->Written() += filler_;
    }
    Flush();
}

void GifStream::PutControl(std::int64_t delay, bool transparent) {
    GraphicsControlBlock control = {};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(delay);
    control.TransparentColor = transparent ? GifTransparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    gif_->PutExtension(GRAPHICS_EXT_FUNC_CODE, std::span(extension, length));
}

void GifStream::Flush() {
    file_.Write(gif_->Written());
    gif_->Written().clear();
}

void GifStream::Commit() {
    gif_->Close(); // the trailer
    Flush();
    file_.Commit();
}
