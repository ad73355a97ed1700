// One mouse move with a point held: both traces and the marks, into a canvas
// the size of the drawing area; with and without the drawing record that the
// vector figures are made from listening.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "bench/BenchTable.h"
#include "curves/BasisPath.h"
#include "editing/Drag.h"
#include "model/ControlPointTable.h"
#include "output/DrawingRecord.h"

namespace {

enum class Walk {
    ToAndFro, // by a pixel, as a slow drag goes
    Around,   // round a circle a pixel a move, every move to a new place
};

void DragMove(benchmark::State& state, BasisPath path, Walk walk, bool recorded) {
    const UseBasisPath use(path);
    FillBenchTable(static_cast<int>(state.range(0)));
    SelectedPoint = 1;
    NothingGrabbed = false;
    TCanvas canvas(631, 435);
    std::optional<DrawingRecord> record;
    if (recorded) {
        record.emplace(canvas);
    }
    const TPoint held = ControlPoints[1];
    constexpr int circle = 360;
    int move = 0;
    for (auto _ : state) {
        if (walk == Walk::ToAndFro) {
            MoveOnDrawingArea(canvas, held.X + (move++ & 1), held.Y);
        } else {
            const double angle = 2 * std::numbers::pi * (move++ % circle) / circle;
            MoveOnDrawingArea(canvas, held.X + static_cast<int>(std::lround(60 * std::cos(angle))),
                              held.Y + static_cast<int>(std::lround(60 * std::sin(angle))));
        }
    }
    benchmark::DoNotOptimize(canvas.Pixel(held.X, held.Y));
}

void BM_DragMove(benchmark::State& state) {
    DragMove(state, BasisPath::Fast, Walk::ToAndFro, false);
}
void BM_DragMoveReference(benchmark::State& state) {
    DragMove(state, BasisPath::Reference, Walk::ToAndFro, false);
}
void BM_DragMoveRecorded(benchmark::State& state) {
    DragMove(state, BasisPath::Fast, Walk::ToAndFro, true);
}
void BM_DragMoveAround(benchmark::State& state) {
    DragMove(state, BasisPath::Fast, Walk::Around, false);
}
void BM_DragMoveAroundRecorded(benchmark::State& state) {
    DragMove(state, BasisPath::Fast, Walk::Around, true);
}

} // namespace

BENCHMARK(BM_DragMove)->Arg(2)->Arg(7)->Arg(50)->Arg(171)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMoveReference)->Arg(2)->Arg(7)->Arg(50)->Arg(171)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMoveRecorded)->Arg(7)->Arg(171)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMoveAround)->Arg(7)->Arg(171)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMoveAroundRecorded)->Arg(7)->Arg(171)->Unit(benchmark::kMillisecond);
