// marovel-figure's animations as the command writes them: each script made
// into a GIF and into numbered PNG frames by the command, then played again
// here through the figure player; every frame, decoded as a viewer shows it,
// must be the raster after its event, and start when its event came.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "output/FramePattern.h"
#include "platform/ErrorReporting.h"
#include "script/FigurePlayer.h"
#include "script/FigureScript.h"
#include "tests/support/AnimationSession.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/DecodedAnimation.h"
#include "tests/support/ScratchFolder.h"

namespace {

constexpr int Fps = 30; // no whole number of hundredths a frame

// What the animation of `script` must show, played as the command plays it.
std::vector<ExpectedFrame> ExpectedFrames(const std::string& script, ExpectedFrame& end) {
    ResetControlPointTable();
    SetErrorBox([](const std::string&) {});
    FigurePlayer player(631, 435);
    const TCanvas& canvas = player.Canvas();
    const auto pixels = [&canvas] {
        return std::vector<RasterPixel>(canvas.Bits(), canvas.Bits() + std::size_t{631} * 435);
    };
    std::vector<ExpectedFrame> frames = {{pixels(), 0, 0}};
    std::int64_t ticks = 1;
    std::int64_t pauses = 0;
    player.ReportEvents([&] {
        std::vector<RasterPixel> now = pixels();
        if (now != frames.back().pixels) {
            frames.push_back({std::move(now), ticks, pauses});
        }
        ++ticks;
    });
    player.ReportPauses([&pauses](double seconds) { pauses += std::llround(seconds * 100); });
    for (const FigureAction& action : ParseFigureScript(script)) {
        player.Play(action);
    }
    SetErrorBox(nullptr);
    end = {{}, ticks, pauses};
    return frames;
}

class FigureAnimationCommandTest : public ScratchFolder {
protected:
    int Command(const std::string& script, const std::string& output) {
        const std::string line = std::string("'") + MAROVEL_FIGURE + "' '" + script + "' -o '" +
                                 output + "' --fps " + std::to_string(Fps) + " --hold 1.5";
        return std::system(line.c_str());
    }
};

TEST_F(FigureAnimationCommandTest, EveryFrameIsTheRasterAfterItsEvent) {
    Put(At("paused.fig"), "points 100,300 150,100 250,80 300,200 400,100 500,300 450,380\n"
                          "press Draw B\u00e9zier curve\npause 0.25\ndrag 150 100 450 250 12\n"
                          "press Close polygon\nfield 5\npress Discriminant\npause 1.5\n"
                          "press Clear last point\nclick 700 10\npress Convex hull\n");
    for (const std::string& script :
         {std::string(MAROVEL_FIGURE_SCRIPTS) + "/curve_drag.fig",
          std::string(MAROVEL_FIGURE_SCRIPTS) + "/sub_curves.fig", At("paused.fig")}) {
        SCOPED_TRACE(script);
        ExpectedFrame end;
        const std::vector<ExpectedFrame> frames = ExpectedFrames(Contents(script), end);
        end.pauses += 150; // the hold
        EXPECT_GT(frames.size(), 5u);

        ASSERT_EQ(Command(script, At("figure.gif")), 0);
        const DecodedGif gif = DecodeGif(At("figure.gif"));
        ASSERT_EQ(gif.frames.size(), frames.size());
        std::int64_t start = 0;
        for (std::size_t k = 0; k < frames.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(Differing(gif.frames[k].shown, frames[k].pixels), 0u);
            EXPECT_EQ(start, ExpectedStart(frames[k], Fps, 100));
            start += gif.frames[k].delay;
        }
        EXPECT_EQ(start, ExpectedStart(end, Fps, 100));

        ASSERT_EQ(Command(script, At("f-%03d.png")), 0);
        const FramePattern pattern(At("f-%03d.png"));
        for (std::size_t k = 0; k < frames.size(); ++k) {
            SCOPED_TRACE(k);
            int width = 0;
            int height = 0;
            EXPECT_EQ(
                Differing(ReadPng(pattern.Name(static_cast<std::int64_t>(k) + 1), width, height),
                          frames[k].pixels),
                0u);
        }
    }
}

} // namespace
