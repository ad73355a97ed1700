// The canvas and the window: a line from the corner of the 32-bit range
// across the drawing area, and the repaint of what one move changed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRegion>
#include <QWidget>
#include <climits>
#include <cstdint>
#include <string>

#include "app/Taula3.h"
#include "bench/BenchTable.h"
#include "editing/Drag.h"
#include "platform/Canvas.h"

namespace {

void BM_LongClippedLine(benchmark::State& state) {
    TCanvas canvas(631, 435);
    for (auto _ : state) {
        canvas.MoveTo(INT_MIN, INT_MAX);
        canvas.LineTo(1000, -500); // crosses the area from (65, 434) to (500, 0)
    }
    benchmark::DoNotOptimize(canvas.Pixel(300, 200));
}

void BM_Paint(benchmark::State& state) {
    TForm1 form;
    form.show();
    QApplication::processEvents();
    FillBenchTable(7);
    SelectedPoint = 1;
    NothingGrabbed = false;
    form.Canvas.TakeDirtyRegion();
    MoveOnDrawingArea(form.Canvas, ControlPoints[1].X + 1, ControlPoints[1].Y);
    QRegion changed;
    for (const TRect& dirty : form.Canvas.TakeDirtyRegion()) {
        changed += QRect(dirty.Left, dirty.Top, dirty.Right - dirty.Left, dirty.Bottom - dirty.Top);
    }
    QWidget* area = form.findChild<QWidget*>("DrawingArea");
    for (auto _ : state) {
        area->repaint(changed);
    }
    std::int64_t pixels = 0;
    for (const QRect& rect : changed) {
        pixels += std::int64_t{rect.width()} * rect.height();
    }
    state.SetLabel(std::to_string(changed.rectCount()) + " rectangles, " + std::to_string(pixels) +
                   " pixels");
}

} // namespace

BENCHMARK(BM_LongClippedLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint)->Unit(benchmark::kMillisecond);
