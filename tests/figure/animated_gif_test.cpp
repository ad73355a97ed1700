// The animated GIF, decoded by giflib and composited as a viewer shows it:
// every frame the raster after its event, each later frame only the
// rectangle that changed, the delays with pauses and at rates that do not
// divide a second into hundredths, the loop count, the palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "output/AnimatedGif.h"
#include "output/AtomicFile.h"
#include "tests/support/AnimationSession.h"
#include "tests/support/DecodedAnimation.h"
#include "tests/support/PlayedFigure.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The rectangle around the pixels in which two rasters differ.
TRect Difference(const std::vector<RasterPixel>& before, const std::vector<RasterPixel>& after,
                 int width) {
    // The box starts inverted, with Left at the width and Top very large, so the first differing
    // pixel sets all four sides; Right and Bottom are exclusive. For example, with width 631,
    // index 1264 is x 2, y 2 and gives {2, 2, 3, 3}.
    TRect box{width, 1 << 30, 0, 0};
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (before[i] != after[i]) {
            // Pixels are stored row by row, so the remainder is the column and the quotient is the
            // row.
            const int x = static_cast<int>(i % width);
            const int y = static_cast<int>(i / width);
            box = TRect{std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                        std::max(box.Bottom, y + 1)};
        }
    }
    return box;
}

class AnimatedGifTest : public ScratchFolder {
protected:
    // Plays `steps` from a fresh session into a GIF; what it must show.
    SessionCanvas::Played Write(const std::vector<SessionStep>& steps,
                                const AnimationTiming& timing) {
        // Replaces any session from an earlier case, so each write starts on a fresh canvas.
        session.emplace();
        FigureAnimation animation(std::make_unique<AnimatedGif>(At("drag.gif"), timing),
                                  session->Canvas(), timing);
        return session->Play(steps, animation);
    }

    std::optional<SessionCanvas> session;
};

TEST_F(AnimatedGifTest, EveryFrameShowsTheRasterAfterItsEventAndLastsUntilTheNext) {
    const struct {
        int fps;
        double hold;
        double pause;
    } cases[] = {{25, 2, 0}, {30, 1.5, 0.25}, {7, 0, 0.07}, {100, 60, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fps << " fps, hold " << c.hold << ", pause " << c.pause);
        AnimationTiming timing;
        timing.fps = c.fps;
        timing.hold = c.hold;
        const SessionCanvas::Played played = Write(DragSession(8, c.pause), timing);
        const DecodedGif gif = DecodeGif(At("drag.gif"));
        EXPECT_EQ(gif.width, 631);
        EXPECT_EQ(gif.height, 435);
        // A stored repeat count of 0 means the animation loops forever.
        EXPECT_EQ(gif.repeats, 0) << "forever";
        const std::vector<ExpectedFrame>& frames = played.frames;
        // A single frame count for both proves no frame was dropped or split.
        ASSERT_EQ(gif.frames.size(), frames.size());
        EXPECT_GT(frames.size(), 15u); // the session's events that change the drawing
        std::int64_t start = 0;
        for (std::size_t k = 0; k < frames.size(); ++k) {
            SCOPED_TRACE(k);
            const DecodedGif::Frame& frame = gif.frames[k];
            EXPECT_EQ(Differing(frame.shown, frames[k].pixels), 0u);
            // Frame 0 always covers the whole 631 by 435 canvas; each later frame covers only the
            // box around what changed since the frame before it.
            const TRect changed = k == 0 ? TRect{0, 0, 631, 435}
                                         : Difference(frames[k - 1].pixels, frames[k].pixels, 631);
            EXPECT_EQ(frame.rect, changed);
            // GIF delays are in hundredths, so 100 units a second; each frame must start where its
            // exact time rounds to.
            EXPECT_EQ(start, ExpectedStart(frames[k], c.fps, 100));
            // The running sum of the delays is where the next frame starts.
            start += frame.delay;
        }
        ExpectedFrame end = played.end;
        // The hold lengthens the last frame: hold 1.5 adds 150 hundredths to its pauses.
        end.pauses += std::llround(c.hold * 100);
        EXPECT_EQ(start, ExpectedStart(end, c.fps, 100));
    }
}

TEST_F(AnimatedGifTest, UnchangedPixelsInsideAFrameAreTransparentWhereThatMakesItSmaller) {
    Write(DragSession(8), AnimationTiming{});
    const DecodedGif gif = DecodeGif(At("drag.gif"));
    // The first frame has no earlier frame to show through it.
    EXPECT_FALSE(gif.frames[0].transparent);
    EXPECT_TRUE(std::any_of(gif.frames.begin(), gif.frames.end(),
                            [](const DecodedGif::Frame& frame) { return frame.transparent; }))
        << "the moves of a drag change a thin curve across a wide rectangle";

    // A rectangle every pixel of which changes has nothing to leave out.
    session.emplace();
    TCanvas& canvas = session->Canvas();
    FigureAnimation animation(std::make_unique<AnimatedGif>(At("fill.gif"), AnimationTiming{}),
                              canvas, AnimationTiming{});
    canvas.Brush.Color = clAqua;
    canvas.FillRect({10, 20, 110, 70});
    animation.AfterEvent(canvas);
    animation.Finish();
    const DecodedGif fill = DecodeGif(At("fill.gif"));
    // One frame for the empty canvas, then one for the fill.
    ASSERT_EQ(fill.frames.size(), 2u);
    EXPECT_EQ(fill.frames[1].rect, (TRect{10, 20, 110, 70}));
    // Every pixel of the 100 by 50 fill changed, so a transparent index would leave nothing out.
    EXPECT_FALSE(fill.frames[1].transparent);
}

TEST_F(AnimatedGifTest, ItLoopsForeverOrPlaysTheTimesAsked) {
    const struct {
        int loops;
        std::optional<int> repeats; // after the first time
    } cases[] = {{AnimationTiming::Forever, 0}, {1, std::nullopt}, {2, 1}, {65536, 65535}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        AnimationTiming timing;
        timing.loops = c.loops;
        Write({{ClickAt({100, 100})}}, timing);
        EXPECT_EQ(DecodeGif(At("drag.gif")).repeats, c.repeats);
    }
}

TEST_F(AnimatedGifTest, AFrameLongerThanADelayHoldsGoesOnInInvisibleFrames) {
    std::vector<SessionStep> steps = {{ClickAt({100, 100})}};
    for (int i = 0; i < 12; ++i) {
        // Each step adds 60 seconds of pause and changes nothing.
        steps.push_back({nullptr, 60}); // 720 seconds in all
    }
    AnimationTiming timing;
    timing.hold = 0;
    const SessionCanvas::Played played = Write(steps, timing);
    const DecodedGif gif = DecodeGif(At("drag.gif"));
    ASSERT_EQ(gif.frames.size(), 3u);
    // 65535 hundredths is the longest delay one GIF frame holds, so the 72000 hundredths of pause
    // overflow it.
    EXPECT_EQ(gif.frames[1].delay, 65535);
    // The remainder, plus the frame's own tick of 4, goes into an extra frame.
    EXPECT_EQ(gif.frames[2].delay, 4 + 72000 - 65535);
    // The extra frame changes no pixel, so it shows only transparency.
    EXPECT_TRUE(gif.frames[2].transparent);
    EXPECT_EQ(Differing(gif.frames[2].shown, played.frames[1].pixels), 0u);
}

TEST_F(AnimatedGifTest, AColorThatIsNoneOfTheWindowsFailsAndLeavesWhatWasThere) {
    Put(At("drag.gif"), "the animation before");
    session.emplace();
    TCanvas& canvas = session->Canvas();
    {
        FigureAnimation animation(std::make_unique<AnimatedGif>(At("drag.gif"), AnimationTiming{}),
                                  canvas, AnimationTiming{});
        canvas.Pen.Color = 0x123456;
        canvas.MoveTo(5, 7);
        canvas.LineTo(9, 7);
        try {
            animation.AfterEvent(canvas);
            ADD_FAILURE() << "a color outside the palette was taken";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.Path(), At("drag.gif"));
            // The message gives the bytes of 0x123456 in reverse order, as #563412, and the first
            // pixel of the line.
            EXPECT_EQ(error.Reason(),
                      "the drawing has a color that is none of the window's, #563412 at (5, 7)");
        }
    }
    // The failed write leaves the old contents, and the lone name shows that no temporary file was
    // left.
    EXPECT_EQ(Contents(At("drag.gif")), "the animation before");
    EXPECT_EQ(Names(), "drag.gif");
}

// The palette is all the colors there are: every pixel of every figure
// script is one of them.
TEST(WindowColors, EveryPixelOfEveryFigureScriptIsOne) {
    // Copied once so that each pixel is looked up with a linear find.
    const std::vector<TColor> colors(WindowColors().begin(), WindowColors().end());
    for (const auto& entry : std::filesystem::directory_iterator(MAROVEL_FIGURE_SCRIPTS)) {
        SCOPED_TRACE(entry.path().filename().string());
        PlayedFigure figure(entry.path().string());
        const TCanvas& raster = figure.Raster();
        int others = 0;
        for (int y = 0; y < raster.Height(); ++y) {
            for (int x = 0; x < raster.Width(); ++x) {
                // A pixel absent from the palette adds true, that is 1, to the count.
                others +=
                    std::find(colors.begin(), colors.end(), raster.Pixel(x, y)) == colors.end();
            }
        }
        EXPECT_EQ(others, 0);
    }
}

} // namespace
