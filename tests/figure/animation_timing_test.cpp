// The frames' durations: exact time, each frame's start rounded to the
// unit, so that no rate drifts; pauses, the hold, and the ranges allowed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "output/AnimationTiming.h"

namespace {

// Where a frame starts after `ticks` ticks and `pauses` hundredths of
// pause, in units: the ticks' time to the nearest unit, a half up.
std::int64_t Start(std::int64_t ticks, std::int64_t pauses, int fps, std::int64_t units) {
    return (2 * ticks * units + fps) / (2 * fps) + pauses * units / 100;
}

AnimationTiming Timing(int fps, double hold = 2) {
    AnimationTiming timing;
    timing.fps = fps;
    timing.hold = hold;
    return timing;
}

TEST(FrameTimeline, AFrameOfOneEventLastsATickInWholeHundredths) {
    const struct {
        int fps;
        std::vector<std::int64_t> durations; // of the first frames, one event each
    } cases[] = {
        {25, {4, 4, 4, 4}},
        {30, {3, 4, 3, 3, 4, 3}},
        {40, {3, 2, 3, 2}}, // 2.5 hundredths: the halves go up
        {100, {1, 1, 1}},
        {1, {100, 100}},
        {7, {14, 15, 14, 14, 14, 15, 14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fps);
        FrameTimeline timeline(Timing(c.fps), 100);
        std::vector<std::int64_t> durations;
        for (std::size_t i = 0; i < c.durations.size(); ++i) {
            durations.push_back(timeline.NextFrame());
        }
        EXPECT_EQ(durations, c.durations);
    }
}

// Every rate from 1 to 100 in hundredths and in microseconds, over random
// runs of events that change the drawing or not and pauses: each frame
// starts where its exact time rounds to, so the sums never drift, and no
// frame is shorter than a unit.
TEST(FrameTimeline, FramesStartWhereTheirExactTimeRoundsToAtEveryRate) {
    std::mt19937 random(20261217);
    for (const std::int64_t units : {100, 1000000}) {
        for (int fps = 1; fps <= 100; ++fps) {
            SCOPED_TRACE(testing::Message() << fps << " fps, " << units << " units a second");
            const double hold = std::uniform_int_distribution<int>(0, 6000)(random) / 100.0;
            FrameTimeline timeline(Timing(fps, hold), units);
            std::int64_t ticks = 1;
            std::int64_t pauses = 0;
            std::int64_t shown = 0; // the sum of the durations so far
            for (int step = 0; step < 2000; ++step) {
                const int what = std::uniform_int_distribution<int>(0, 9)(random);
                if (what == 0) {
                    const int hundredths = std::uniform_int_distribution<int>(1, 6000)(random);
                    timeline.Pause(hundredths / 100.0);
                    pauses += hundredths;
                } else if (what < 4) {
                    timeline.Lengthen();
                    ++ticks;
                } else {
                    const std::int64_t duration = timeline.NextFrame();
                    ASSERT_GE(duration, 1);
                    shown += duration;
                    ASSERT_EQ(shown, Start(ticks, pauses, fps, units)) << "step " << step;
                    ++ticks;
                }
            }
            const std::int64_t last = timeline.Last();
            ASSERT_GE(last, 1);
            const std::int64_t holdHundredths = std::llround(hold * 100);
            EXPECT_EQ(shown + last, Start(ticks, pauses + holdHundredths, fps, units));
        }
    }
}

TEST(FrameTimeline, APauseAndTheHoldLengthenTheFrameShowing) {
    FrameTimeline timeline(Timing(25, 1.5), 100);
    timeline.Pause(0.25);
    EXPECT_EQ(timeline.NextFrame(), 4 + 25); // the first frame: its tick and the pause
    timeline.Lengthen();
    timeline.Pause(0.01);
    timeline.Pause(0.01);
    EXPECT_EQ(timeline.NextFrame(), 8 + 2);
    EXPECT_EQ(timeline.Last(), 4 + 150);

    FrameTimeline noHold(Timing(30, 0), 1000000);
    EXPECT_EQ(noHold.Last(), 33333); // the first frame is the last, its tick alone
}

TEST(AnimationTiming, ValuesOutOfTheirRangesAreRefused) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        int fps;
        double hold;
        int loops;
        bool allowed;
    } cases[] = {
        {1, 0, AnimationTiming::Forever, true},
        {100, 60, 1, true},
        {25, 2, 65536, true},
        {0, 2, 0, false},
        {101, 2, 0, false},
        {-25, 2, 0, false},
        {25, -0.01, 0, false},
        {25, 60.01, 0, false},
        {25, NaN, 0, false},
        {25, 2, -1, false},
        {25, 2, 65537, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fps << " fps, hold " << c.hold << ", " << c.loops << " loops");
        AnimationTiming timing = Timing(c.fps, c.hold);
        timing.loops = c.loops;
        if (c.allowed) {
            EXPECT_NO_THROW(CheckAnimationTiming(timing));
            EXPECT_NO_THROW(FrameTimeline(timing, 100));
        } else {
            EXPECT_THROW(CheckAnimationTiming(timing), std::invalid_argument);
            EXPECT_THROW(FrameTimeline(timing, 100), std::invalid_argument);
        }
    }
    FrameTimeline timeline(Timing(25), 100);
    for (const double seconds : {0.01, 60.0}) {
        EXPECT_NO_THROW(timeline.Pause(seconds)) << seconds;
    }
    for (const double seconds : {0.0, 0.009, 60.01, -1.0, NaN, HUGE_VAL}) {
        EXPECT_THROW(timeline.Pause(seconds), std::invalid_argument) << seconds;
    }
}

} // namespace
