// What a failed animation leaves, for the GIF and for the numbered frames
// alike: the files that were there, whole, and nothing of its own, whether
// it was given up half way or a signal came while the script played.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include "output/AnimatedGif.h"
#include "output/AtomicFile.h"
#include "output/NumberedFrames.h"
#include "tests/support/AnimationSession.h"
#include "tests/support/ScratchFolder.h"

namespace {

struct Output {
    const char* name;
    std::vector<std::string> files; // what it writes, in the folder
    std::function<std::unique_ptr<FrameSink>(const std::string& folder)> open;
};

const Output Outputs[] = {
    {"gif",
     {"drag.gif"},
     [](const std::string& folder) {
         return std::make_unique<AnimatedGif>(folder + "/drag.gif", AnimationTiming{});
     }},
    {"frames",
     {"f-01.png", "f-02.png", "f-03.png", "frames.txt"},
     [](const std::string& folder) {
         return std::make_unique<NumberedFrames>(FramePattern(folder + "/f-%02d.png"));
     }},
};

class AnimationFailure : public ScratchFolder, public ::testing::WithParamInterface<Output> {
protected:
    // Files of an older animation at the output's names.
    void PutOlder() {
        for (const std::string& name : GetParam().files) {
            Put(At(name), "older " + name);
        }
    }
    void ExpectOlder() {
        std::string names;
        for (const std::string& name : GetParam().files) {
            EXPECT_EQ(Contents(At(name)), "older " + name);
            names += (names.empty() ? "" : " ") + name;
        }
        EXPECT_EQ(Names(), names);
    }
};

TEST_P(AnimationFailure, AnAnimationGivenUpHalfWayLeavesWhatWasThere) {
    PutOlder();
    {
        SessionCanvas session;
        FigureAnimation animation(GetParam().open(folder), session.Canvas(), AnimationTiming{});
        for (const TPoint at : {TPoint{300, 300}, TPoint{400, 300}, TPoint{500, 300}}) {
            ClickAt(at)(session.Canvas());
            animation.AfterEvent(session.Canvas());
        }
        animation.Pause(1);
    }
    ExpectOlder();
}

// The child plays two clicks; the signal comes between them and is held
// until the animation is gone: the next event fails, the files go, and then
// the signal ends the process.
TEST_P(AnimationFailure, ASignalWhileTheScriptPlaysEndsItAndLeavesWhatWasThere) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        PutOlder();
        const pid_t child = ::fork();
        if (child == 0) {
            try {
                SessionCanvas session;
                FigureAnimation animation(GetParam().open(folder), session.Canvas(),
                                          AnimationTiming{});
                ClickAt({300, 300})(session.Canvas());
                animation.AfterEvent(session.Canvas());
                ::raise(signal);
                ClickAt({400, 300})(session.Canvas());
                animation.AfterEvent(session.Canvas());
                ::_exit(2); // the signal did not stop it
            } catch (const FileWriteError&) {
                ::_exit(3); // the signal did not end it
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        ExpectOlder();
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, AnimationFailure, ::testing::ValuesIn(Outputs),
                         [](const ::testing::TestParamInfo<Output>& output) {
                             return std::string(output.param.name);
                         });

} // namespace
