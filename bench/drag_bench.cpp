// One mouse move with a point held: both traces and the marks, into a canvas
// the size of the drawing area.
#include <benchmark/benchmark.h>

#include "bench/BenchTable.h"
#include "curves/BasisPath.h"
#include "editing/Drag.h"
#include "model/ControlPointTable.h"

namespace {

void DragMove(benchmark::State& state, BasisPath path) {
    const UseBasisPath use(path);
    FillBenchTable(static_cast<int>(state.range(0)));
    SelectedPoint = 1;
    NothingGrabbed = false;
    TCanvas canvas(631, 435);
    const TPoint held = ControlPoints[1];
    int move = 0;
    for (auto _ : state) {
        // Back and forth by a pixel, as a slow drag goes.
        MoveOnDrawingArea(canvas, held.X + (move++ & 1), held.Y);
    }
    benchmark::DoNotOptimize(canvas.Pixel(held.X, held.Y));
}

void BM_DragMove(benchmark::State& state) {
    DragMove(state, BasisPath::Fast);
}
void BM_DragMoveReference(benchmark::State& state) {
    DragMove(state, BasisPath::Reference);
}

} // namespace

BENCHMARK(BM_DragMove)->Arg(2)->Arg(7)->Arg(50)->Arg(171)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMoveReference)->Arg(2)->Arg(7)->Arg(50)->Arg(171)->Unit(benchmark::kMillisecond);
