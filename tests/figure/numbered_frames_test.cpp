// Numbered PNG frames and their list: each frame the raster after its
// event, decoded by libpng; the list in ffmpeg's concat format with each
// frame's duration; the GIF of the same session showing the same frames;
// and what a failed run leaves: the older sequence, whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>

#include "output/AnimatedGif.h"
#include "output/AtomicFile.h"
#include "output/NumberedFrames.h"
#include "tests/support/AnimationSession.h"
#include "tests/support/DecodedAnimation.h"
#include "tests/support/ScratchFolder.h"

namespace {

struct ListedFrame {
    std::string file;
    std::int64_t microseconds;
};

// The list's frames and durations, read as ffmpeg reads them; fails the
// test where it is not in that form.
std::vector<ListedFrame> ReadList(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "ffconcat version 1.0");
    std::vector<ListedFrame> frames;
    std::string last;
    while (std::getline(lines, line)) {
        if (line.starts_with("file '") && line.ends_with("'")) {
            last = line.substr(6, line.size() - 7);
            frames.push_back({last, -1});
        } else if (line.starts_with("duration ") && !frames.empty()) {
            const std::string seconds = line.substr(9);
            const std::size_t dot = seconds.find('.');
            const std::string fraction =
                dot == std::string::npos ? "" : (seconds.substr(dot + 1) + "000000").substr(0, 6);
            frames.back().microseconds = std::stoll(seconds.substr(0, dot)) * 1000000 +
                                         (fraction.empty() ? 0 : std::stoll(fraction));
        } else {
            ADD_FAILURE() << "not a line of the list: " << line;
        }
    }
    // ffmpeg times a file only when another follows it: the last is named
    // again, untimed.
    EXPECT_GE(frames.size(), 2u);
    if (frames.size() >= 2) {
        EXPECT_EQ(frames.back().file, frames[frames.size() - 2].file);
        EXPECT_EQ(frames.back().microseconds, -1);
        frames.pop_back();
    }
    return frames;
}

class NumberedFramesTest : public ScratchFolder {
protected:
    // Plays `steps` from a fresh session into numbered frames in the folder.
    SessionCanvas::Played Write(const std::vector<SessionStep>& steps,
                                const AnimationTiming& timing = {}) {
        session.emplace();
        FigureAnimation animation(std::make_unique<NumberedFrames>(FramePattern(At("f-%04d.png"))),
                                  session->Canvas(), timing);
        return session->Play(steps, animation);
    }

    std::optional<SessionCanvas> session;
};

TEST_F(NumberedFramesTest, EachFrameIsAPngOfTheRasterAndTheListTimesIt) {
    AnimationTiming timing;
    timing.fps = 30;
    timing.hold = 1.5;
    const SessionCanvas::Played played = Write(DragSession(6, 0.25), timing);
    const std::vector<ListedFrame> listed = ReadList(Contents(At("frames.txt")));
    ASSERT_EQ(listed.size(), played.frames.size());
    std::int64_t start = 0;
    for (std::size_t k = 0; k < listed.size(); ++k) {
        SCOPED_TRACE(k);
        const std::string name = FramePattern("f-%04d.png").Name(static_cast<int>(k) + 1);
        EXPECT_EQ(listed[k].file, name);
        int width = 0;
        int height = 0;
        const std::vector<RasterPixel> pixels = ReadPng(At(name), width, height);
        EXPECT_EQ(width, 631);
        EXPECT_EQ(height, 435);
        EXPECT_EQ(Differing(pixels, played.frames[k].pixels), 0u);
        EXPECT_EQ(start, ExpectedStart(played.frames[k], 30, 1000000));
        start += listed[k].microseconds;
    }
    ExpectedFrame end = played.end;
    end.pauses += 150;
    EXPECT_EQ(start, ExpectedStart(end, 30, 1000000));
    EXPECT_EQ(Names().find(".marovel-"), std::string::npos);
}

// Two oracles that must agree: the GIF composited as a viewer shows it,
// frame by frame, and the PNG of each frame.
TEST_F(NumberedFramesTest, TheGifOfTheSameSessionShowsTheSameFrames) {
    const std::size_t count = Write(DragSession(10, 0.5)).frames.size();
    SessionCanvas gifSession;
    {
        FigureAnimation animation(std::make_unique<AnimatedGif>(At("drag.gif"), AnimationTiming{}),
                                  gifSession.Canvas(), AnimationTiming{});
        gifSession.Play(DragSession(10, 0.5), animation);
    }
    const DecodedGif gif = DecodeGif(At("drag.gif"));
    ASSERT_EQ(gif.frames.size(), count);
    const std::vector<ListedFrame> listed = ReadList(Contents(At("frames.txt")));
    for (std::size_t k = 0; k < count; ++k) {
        SCOPED_TRACE(k);
        int width = 0;
        int height = 0;
        EXPECT_EQ(Differing(gif.frames[k].shown, ReadPng(At(listed[k].file), width, height)), 0u);
        EXPECT_EQ(gif.frames[k].delay * 10000, listed[k].microseconds); // 25 fps: exact in both
    }
}

TEST_F(NumberedFramesTest, ANewSequenceReplacesTheOldOneKeepingWhatTheUserSet) {
    Write(DragSession(4));
    const std::string older = Names();
    ASSERT_EQ(::chmod(At("f-0001.png").c_str(), 0640), 0);
    Put(At("f-0002.png"), "an older frame");
    std::filesystem::create_directory(At("real"));
    Put(At("real/third.png"), "an older frame");
    std::filesystem::remove(At("f-0003.png"));
    std::filesystem::create_symlink("real/third.png", At("f-0003.png"));

    const std::size_t count = Write({{ClickAt({100, 100})}, {ClickAt({200, 100})}}).frames.size();
    ASSERT_EQ(count, 3u);
    struct stat status = {};
    ASSERT_EQ(::stat(At("f-0001.png").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_NE(Contents(At("f-0002.png")), "an older frame");
    EXPECT_TRUE(std::filesystem::is_symlink(At("f-0003.png")));
    EXPECT_TRUE(Contents(At("real/third.png")).starts_with("\x89PNG"));
    // The older sequence's later frames stay; the list names this run's.
    EXPECT_EQ(Names(), older + " real");
    EXPECT_EQ(ReadList(Contents(At("frames.txt"))).size(), count);
}

// What stays after a run given up half way, or a signal, is held for both
// kinds of animation by animation_failures_test.
TEST_F(NumberedFramesTest, AFrameThatCannotTakeItsPlaceFailsTheRunWhenItComes) {
    const struct {
        const char* what;
        std::function<void(const std::string& path)> put;
        const char* reason;
    } cases[] = {
        {"a read-only file", [](const std::string& path) { ::chmod(path.c_str(), 0444); },
         "Permission denied"},
        {"a folder",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         },
         "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(DragSession(4));
        c.put(At("f-0003.png"));
        const std::string names = Names();
        const std::string list = Contents(At("frames.txt"));
        {
            SessionCanvas other;
            FigureAnimation animation(
                std::make_unique<NumberedFrames>(FramePattern(At("f-%04d.png"))), other.Canvas(),
                AnimationTiming{});
            ClickAt({300, 300})(other.Canvas());
            animation.AfterEvent(other.Canvas());
            ClickAt({400, 300})(other.Canvas());
            try {
                animation.AfterEvent(other.Canvas());
                ADD_FAILURE() << "frame 3 was taken";
            } catch (const FileWriteError& error) {
                EXPECT_EQ(error.Path(), At("f-0003.png"));
                EXPECT_EQ(error.Reason(), c.reason);
            }
        }
        EXPECT_EQ(Names(), names);
        EXPECT_EQ(Contents(At("frames.txt")), list);
        std::filesystem::remove_all(At("f-0003.png"));
    }
}

TEST_F(NumberedFramesTest, TheFramesFolderMustExist) {
    try {
        NumberedFrames frames(FramePattern(At("missing/f-%04d.png")));
        ADD_FAILURE() << "a missing folder was taken";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.Path(), At("missing/"));
        EXPECT_EQ(error.Reason(), "No such file or directory");
    }
    EXPECT_EQ(Names(), "");
}

} // namespace
