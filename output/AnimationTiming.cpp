/*
 * Turns a script's events into frame durations in whole output units. FrameTimeline keeps an exact
 * clock in units of 1/(fps·10^6) seconds, so one tick is 10^6 and pauses and the hold land on the
 * microsecond. Each frame's duration is its rounded end minus its rounded start. NextFrame,
 * Lengthen and Pause move the clock forward, and Last adds the hold to close the final frame.
 */
#include "output/AnimationTiming.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr std::int64_t Micro = 1000000;

} // namespace

void CheckAnimationTiming(const AnimationTiming& timing) {
    if (timing.fps < AnimationTiming::MinFps || timing.fps > AnimationTiming::MaxFps) {
        throw std::invalid_argument("the frame rate is a whole number of frames a second from 1 "
                                    "to 100");
    }
    // The negated test also rejects NaN, since every comparison with NaN is false.
    if (!(timing.hold >= 0 && timing.hold <= AnimationTiming::MaxHold)) {
        throw std::invalid_argument("the last frame is held from 0 to 60 seconds");
    }
    if (timing.loops != AnimationTiming::Forever &&
        (timing.loops < 1 || timing.loops > AnimationTiming::MaxLoops)) {
        throw std::invalid_argument("an animation plays from 1 to 65536 times, or forever");
    }
}

void CheckPause(double seconds) {
    // Written negated so that a NaN pause is rejected too.
    if (!(seconds >= AnimationTiming::MinPause && seconds <= AnimationTiming::MaxPause)) {
        throw std::invalid_argument("a pause lasts from 0.01 to 60 seconds");
    }
}

FrameTimeline::FrameTimeline(const AnimationTiming& timing, std::int64_t unitsPerSecond)
    : fps_(timing.fps), units_(unitsPerSecond), hold_(0), now_(0) {
    CheckAnimationTiming(timing);
    // This runs only after the check, so the hold is known to be 0 to 60 seconds.
    hold_ = ExactTime(timing.hold);
    now_ = Micro; // the first frame's tick, 1/fps seconds
}

std::int64_t FrameTimeline::NextFrame() {
    // Starts are rounded, not durations, so one frame's rounding error is made up by the next. At
    // 30 fps in hundredths, Rounded gives 3 then 7, so the first two frames last 3 and 4.
    const std::int64_t duration = Rounded(now_) - Rounded(frameStart_);
    frameStart_ = now_;
    now_ += Micro;
    return duration;
}

void FrameTimeline::Lengthen() {
    now_ += Micro;
}

void FrameTimeline::Pause(double seconds) {
    CheckPause(seconds);
    now_ += ExactTime(seconds);
}

std::int64_t FrameTimeline::Last() {
    // The hold lengthens the last frame, and no further tick begins after it.
    now_ += hold_;
    const std::int64_t duration = Rounded(now_) - Rounded(frameStart_);
    frameStart_ = now_;
    return duration;
}

std::int64_t FrameTimeline::Rounded(std::int64_t time) const {
    // Nearest, a half up; wide, since time * units outgrows 64 bits.
    __extension__ using Wide = __int128;
    const Wide second = Wide{fps_} * Micro;
    // Adding half a second's worth before dividing rounds to nearest. At fps 30, units 100 and
    // time 2·10^6: (2·10^8 + 1.5·10^7) / (3·10^7) = 7.
    return static_cast<std::int64_t>((Wide{time} * units_ + second / 2) / second);
}

std::int64_t FrameTimeline::ExactTime(double seconds) const {
    // One microsecond is fps exact units. At 25 fps a 0.01 s pause is 10000 × 25 = 250000 units, a
    // quarter tick.
    return std::llround(seconds * Micro) * fps_;
}
