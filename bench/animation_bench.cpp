// A drag of 7 points made into an animation, a frame each move: the GIF and
// the numbered PNG frames, written to a scratch folder; and the peak memory
// of a whole drag, which must not grow with its length.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/BenchTable.h"
#include "curves/CurveCommands.h"
#include "editing/Drag.h"
#include "model/ControlPointTable.h"
#include "output/AnimatedGif.h"
#include "output/NumberedFrames.h"

namespace {

namespace fs = std::filesystem;

using OpenSink = std::function<std::unique_ptr<FrameSink>(const std::string& folder)>;

std::unique_ptr<FrameSink> Gif(const std::string& folder) {
    return std::make_unique<AnimatedGif>(folder + "/drag.gif", AnimationTiming{});
}

std::unique_ptr<FrameSink> Frames(const std::string& folder) {
    return std::make_unique<NumberedFrames>(FramePattern(folder + "/f-%06d.png"));
}

class Scratch {
public:
    Scratch() {
        std::string name = (fs::temp_directory_path() / "marovel-bench-XXXXXX").string();
        folder_ = ::mkdtemp(name.data()) ? name : "";
    }
    ~Scratch() {
        if (!folder_.empty()) {
            fs::remove_all(folder_);
        }
    }
    const std::string& Folder() const { return folder_; }

    // The bytes the folder holds.
    std::uintmax_t Bytes() const {
        std::uintmax_t bytes = 0;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            bytes += entry.is_regular_file() ? entry.file_size() : 0;
        }
        return bytes;
    }

private:
    std::string folder_;
};

// Seven points and their curve, point 1 held; then `moves` moves round a
// circle, a pixel a move, each made a frame.
void Drag(const OpenSink& open, const std::string& folder, int moves) {
    FillBenchTable(7);
    TCanvas canvas(631, 435);
    DrawBezierCurve(canvas);
    SelectedPoint = 1;
    NothingGrabbed = false;
    const TPoint held = ControlPoints[1];
    FigureAnimation animation(open(folder), canvas, AnimationTiming{});
    constexpr int circle = 360;
    for (int move = 0; move < moves; ++move) {
        const double angle = 2 * std::numbers::pi * (move % circle) / circle;
        MoveOnDrawingArea(canvas, held.X + static_cast<int>(std::lround(60 * std::cos(angle))),
                          held.Y + static_cast<int>(std::lround(60 * std::sin(angle))));
        animation.AfterEvent(canvas);
    }
    animation.Finish();
}

void EncodeDrag(benchmark::State& state, const OpenSink& open) {
    const int moves = static_cast<int>(state.range(0));
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        const Scratch scratch;
        Drag(open, scratch.Folder(), moves);
        bytes = scratch.Bytes();
    }
    state.counters["frame"] = benchmark::Counter(
        moves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / (moves + 1);
}

void BM_GifDrag(benchmark::State& state) {
    EncodeDrag(state, Gif);
}
void BM_PngFramesDrag(benchmark::State& state) {
    EncodeDrag(state, Frames);
}

// The drag made into a GIF in a child process: its peak resident memory.
void BM_GifDragPeakMemory(benchmark::State& state) {
    const int moves = static_cast<int>(state.range(0));
    double peak = 0;
    for (auto _ : state) {
        const Scratch scratch;
        const pid_t child = ::fork();
        if (child == 0) {
            Drag(Gif, scratch.Folder(), moves);
            ::_exit(0);
        }
        int status = 0;
        struct rusage usage = {};
        if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child failed");
            return;
        }
        peak = static_cast<double>(usage.ru_maxrss) / 1024;
    }
    state.counters["peak_MB"] = peak;
}

} // namespace

BENCHMARK(BM_GifDrag)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngFramesDrag)->Arg(300)->Unit(benchmark::kMillisecond);
// Once each: a long drag takes a minute or two.
BENCHMARK(BM_GifDragPeakMemory)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond);
