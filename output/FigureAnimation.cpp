/*
 * Turns the drawing area into animation frames: the constructor sends the whole raster as the
 * first frame, and each AfterEvent finds the box of pixels that differ from shown_, settles the
 * previous frame's time and sends the new frame with that box. shown_ holds the last frame's
 * pixels and is updated only inside the box, so each comparison starts from what the sink last
 * saw.
 */
#include "output/FigureAnimation.h"

#include <algorithm>
#include <stdexcept>
#include <string>

FigureAnimation::FigureAnimation(std::unique_ptr<FrameSink> sink, TCanvas& canvas,
                                 const AnimationTiming& timing)
    : sink_(std::move(sink)), timeline_(timing, sink_->UnitsPerSecond()), width_(canvas.Width()),
      height_(canvas.Height()),
      shown_(canvas.Bits(), canvas.Bits() + static_cast<std::size_t>(width_) * height_) {
    // A zero width or height leaves the copy empty.
    if (shown_.empty()) {
        throw std::invalid_argument("The drawing area has no pixels.");
    }
    // Discards the dirty tiles left by earlier drawing, so the first Changed() looks only at what
    // later events touch.
    canvas.TakeDirtyRegion();
    sink_->Frame(canvas, nullptr, TRect{0, 0, width_, height_});
}

void FigureAnimation::AfterEvent(TCanvas& canvas) {
    if (canvas.Width() != width_ || canvas.Height() != height_) {
        throw std::runtime_error("an animation keeps the size of its drawing area, " +
                                 std::to_string(width_) + " x " + std::to_string(height_));
    }
    sink_->CheckSignals();
    const TRect changed = Changed(canvas);
    if (changed.IsEmpty()) {
        timeline_.Lengthen();
        return;
    }
    // The duration goes first because the sink times the frame last given, which is the one this
    // new frame replaces.
    sink_->Duration(timeline_.NextFrame());
    sink_->Frame(canvas, shown_.data(), changed);
    for (std::int32_t y = changed.Top; y < changed.Bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width_;
        std::copy(canvas.Bits() + row + changed.Left, canvas.Bits() + row + changed.Right,
                  shown_.begin() + static_cast<std::ptrdiff_t>(row + changed.Left));
    }
}

void FigureAnimation::Pause(double seconds) {
    sink_->CheckSignals();
    timeline_.Pause(seconds);
}

void FigureAnimation::Finish() {
    sink_->Duration(timeline_.Last());
    sink_->Commit();
}

TRect FigureAnimation::Changed(TCanvas& canvas) const {
    // The dirty tiles say where the drawing went; what it drew there may be
    // what was there already.
    TRect box{width_, height_, 0, 0};
    for (const TRect& tiles : canvas.TakeDirtyRegion()) {
        for (std::int32_t y = tiles.Top; y < tiles.Bottom; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * width_;
            const RasterPixel* const now = canvas.Bits() + row;
            const RasterPixel* const before = shown_.data() + row;
            if (std::equal(now + tiles.Left, now + tiles.Right, before + tiles.Left)) {
                continue; // most rows of most tiles, compared at once
            }
            std::int32_t left = tiles.Left;
            while (left < tiles.Right && now[left] == before[left]) {
                ++left;
            }
            std::int32_t right = tiles.Right;
            // Needs no bound: the row differs somewhere, so this stops at its last differing
            // pixel, at or after left.
            while (now[right - 1] == before[right - 1]) {
                --right;
            }
            box = TRect{std::min(box.Left, left), std::min(box.Top, y), std::max(box.Right, right),
                        std::max(box.Bottom, y + 1)};
        }
    }
    return box.Left < box.Right ? box : TRect{0, 0, 0, 0};
}
