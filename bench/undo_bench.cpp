// Undo and redo of the last gesture at sessions of a thousand to a million
// events: each replays from the last checkpoint, so its cost should not
// grow with the session. Goal: each within 50 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/ControlPointTable.h"
#include "tests/support/HeadlessWindow.h"

namespace {

// A lecture of `events` calls: seven points and the curve, then, over and
// over, a drag of the third point of 200 moves, a button, and 800 moves of
// the pointer between.
std::unique_ptr<HeadlessWindow> Lecture(int events) {
    RestoreModel(StartUpModel());
    auto window = std::make_unique<HeadlessWindow>();
    const TPoint points[] = {{100, 300}, {150, 100}, {250, 80}, {300, 200},
                             {400, 100}, {500, 300}, {450, 380}};
    for (const TPoint point : points) {
        window->Do(HandlerCall::Pointer(HandlerCall::Down, point));
        window->Do(HandlerCall::Pointer(HandlerCall::Up, point));
    }
    window->Do(HandlerCall::Button(PanelCommand::BezierCurve));
    int done = 15;
    TPoint third = points[2];
    for (int round = 0; done < events; ++round) {
        window->Do(HandlerCall::Pointer(HandlerCall::Down, third));
        for (int move = 0; move < 200; ++move) {
            third = {250 + (round * 7 + move) % 200, 80 + (round * 3 + move) % 150};
            window->Do(HandlerCall::Pointer(HandlerCall::Move, third));
        }
        window->Do(HandlerCall::Pointer(HandlerCall::Up, third));
        window->Do(HandlerCall::Button(round % 2 ? PanelCommand::ControlPolygon
                                                 : PanelCommand::ConvexHull));
        for (int move = 0; move < 800; ++move) {
            window->Do(HandlerCall::Pointer(HandlerCall::Move, {600, move % 400}));
        }
        done += 1003;
    }
    return window;
}

void BM_UndoThenRedoLastGesture(benchmark::State& state) {
    const std::unique_ptr<HeadlessWindow> window = Lecture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        window->history.Undo();
        window->history.Redo();
    }
    state.counters["checkpoints"] = static_cast<double>(window->history.Checkpoints());
    state.counters["checkpoint_MB"] =
        static_cast<double>(window->history.CheckpointBytes()) / (1 << 20);
}

// Fifty gestures undone one after the other, then redone: the first undo
// that passes a checkpoint kept from long ago pays for the replay from it,
// and leaves checkpoints on its way for the next ones.
void BM_UndoFiftyGesturesBackThenRedo(benchmark::State& state) {
    const std::unique_ptr<HeadlessWindow> window = Lecture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int gesture = 0; gesture < 50; ++gesture) {
            window->history.Undo();
        }
        for (int gesture = 0; gesture < 50; ++gesture) {
            window->history.Redo();
        }
    }
    state.counters["undo_or_redo"] = benchmark::Counter(
        100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_UndoFiftyGesturesBackThenRedo)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_UndoThenRedoLastGesture)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
