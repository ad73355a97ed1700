// The analysis commands: "Discriminant" with seven points and the index 4,
// and "Convex hull" over a full table.
#include <benchmark/benchmark.h>

#include "analysis/ConvexHull.h"
#include "analysis/Discriminant.h"
#include "bench/BenchTable.h"
#include "curves/BasisPath.h"

namespace {

// Fills a table of state.range(0) points with the index 4 and times DrawDiscriminant onto one 631
// by 435 canvas, with `use` held for the whole loop; the two benchmarks below differ only in the
// path they pass.
void Discriminant(benchmark::State& state, BasisPath path) {
    const UseBasisPath use(path);
    FillBenchTable(static_cast<int>(state.range(0)));
    DiscriminantIndex = 4;
    TCanvas canvas(631, 435);
    for (auto _ : state) {
        DrawDiscriminant(canvas);
    }
    // Reading the pen position afterwards keeps the drawing's effect observed, so the timed loop
    // cannot be dropped.
    benchmark::DoNotOptimize(canvas.PenPos());
}

void BM_Discriminant(benchmark::State& state) {
    Discriminant(state, BasisPath::Fast);
}
void BM_DiscriminantReference(benchmark::State& state) {
    Discriminant(state, BasisPath::Reference);
}

void BM_ConvexHull(benchmark::State& state) {
    FillBenchTable(static_cast<int>(state.range(0)));
    TCanvas canvas(631, 435);
    for (auto _ : state) {
        DrawConvexHull(canvas);
    }
    // Reads the pixel at the ellipse's centre, the 315, 217 that FillBenchTable places the points
    // around.
    benchmark::DoNotOptimize(canvas.Pixel(315, 217));
}

} // namespace

BENCHMARK(BM_Discriminant)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiscriminantReference)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvexHull)->Arg(200)->Unit(benchmark::kMillisecond);
