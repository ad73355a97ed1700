#pragma once

#include <cstdint>

// How an animation of a script is timed: each event of the script (and the
// drawing area before the first) lasts one tick of 1/fps seconds, a pause
// holds the frame showing that much longer, and the last frame is held for
// `hold` seconds more.
struct AnimationTiming {
    static constexpr int MinFps = 1;
    static constexpr int MaxFps = 100;
    static constexpr double MinPause = 0.01;
    static constexpr double MaxPause = 60;
    static constexpr double MaxHold = 60;
    static constexpr int Forever = 0;
    static constexpr int MaxLoops = 65536; // what a GIF's loop count holds

    int fps = 25;
    double hold = 2;     // 0 to MaxHold seconds
    int loops = Forever; // or how many times it plays, 1 to MaxLoops
};

// Throws std::invalid_argument, saying what is allowed, for a value out of
// its range (NaN included).
void CheckAnimationTiming(const AnimationTiming& timing);
void CheckPause(double seconds);

// The frames' durations in whole units of 1/unitsPerSecond seconds (a
// GIF's hundredths, say). Time is kept exact; each frame's start is rounded
// to the nearest unit and a duration is the difference of two such starts,
// so what one frame's rounding drops the next one gets back and the
// animation never drifts: at 30 frames a second in hundredths the frames
// last 3, 4, 3, 3, 4, 3 ... A frame lasts at least one tick, so at no more
// than 100 frames a second and at least 100 units a second no duration is 0.
class FrameTimeline {
public:
    // The first frame starts at 0 and its tick begins.
    FrameTimeline(const AnimationTiming& timing, std::int64_t unitsPerSecond);

    // An event that changed the drawing: the frame showing ends here and
    // its duration is returned; the new frame's tick begins.
    std::int64_t NextFrame();
    // An event that changed nothing: the frame showing lasts a tick longer.
    void Lengthen();
    // The frame showing lasts `seconds` longer (CheckPause's range).
    void Pause(double seconds);
    // Once, at the end: the duration of the last frame, held for the hold
    // time.
    std::int64_t Last();

private:
    // Exact time: in units of 1/(fps * 10^6) seconds, with pauses and hold
    // to the microsecond.
    std::int64_t Rounded(std::int64_t time) const;
    std::int64_t ExactTime(double seconds) const;

    std::int64_t fps_;
    std::int64_t units_;
    std::int64_t hold_;
    std::int64_t frameStart_ = 0;
    std::int64_t now_;
};
