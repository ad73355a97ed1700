#include "curves/CurveTracer.h"

#include <array>

#include "curves/BasisPath.h"
#include "curves/TraceParameters.h"
#include "curves/TraceRows.h"

namespace {

// The chain of segments through the samples: sample(j) is the pixel at
// TraceParameters()[j]. Samples equal to the last pixel drawn are skipped,
// but the one at t = 1 always gets its LineTo.
template <class Sample> void TraceSamples(TCanvas& canvas, Sample sample) {
    TPoint last = sample(0);
    canvas.MoveTo(last.X, last.Y);
    for (int j = 1; j < TraceSampleCount - 1; ++j) {
        const TPoint next = sample(j);
        if (next != last) {
            canvas.LineTo(next.X, next.Y);
            last = next;
        }
    }
    const TPoint end = sample(TraceSampleCount - 1);
    canvas.LineTo(end.X, end.Y);
}

} // namespace

void TraceCurve(TCanvas& canvas, CurveEvaluator x, CurveEvaluator y) {
    const std::optional<CurveSpan> span = SpanOfPair(x, y);
    if (span && CurrentBasisPath() == BasisPath::Fast) {
        // The parameters never change: the rows of Bernstein values are kept
        // per degree and serve both coordinates.
        std::array<TPoint, TraceSampleCount> pixels;
        WeighRows(*span, TraceRows(span->Degree), TraceSampleCount, pixels.data());
        TraceSamples(canvas, [&](int j) { return pixels[j]; });
        return;
    }
    const auto& parameters = TraceParameters();
    TraceSamples(canvas, [&](int j) {
        const std::int32_t sampleX = x(parameters[j]); // x first, then y
        return TPoint{sampleX, y(parameters[j])};
    });
}
