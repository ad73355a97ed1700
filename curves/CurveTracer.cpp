#include "curves/CurveTracer.h"

#include <array>

#include "curves/BasisPath.h"
#include "curves/MovingPointSums.h"
#include "curves/TraceMemo.h"
#include "curves/TraceParameters.h"
#include "curves/TraceRows.h"

namespace {

// The chain of segments through the samples: sample(j) is the pixel at
// TraceParameters()[j], and lineTo(pixel) draws the segment to it. Samples
// equal to the last pixel drawn are skipped, but the one at t = 1 always
// gets its LineTo.
template <class Sample, class Line> void TraceSamples(TCanvas& canvas, Sample sample, Line lineTo) {
    TPoint last = sample(0);
    canvas.MoveTo(last.X, last.Y);
    for (int j = 1; j < TraceSampleCount - 1; ++j) {
        const TPoint next = sample(j);
        if (next != last) {
            lineTo(next);
            last = next;
        }
    }
    lineTo(sample(TraceSampleCount - 1));
}

// The last trace on the fast path. Lives for the whole run; the samples it
// finds stay valid until the next trace that has to evaluate.
TraceMemo lastTrace;

// The sums kept while one point of the last span weighed moves. Lives for
// the whole run.
MovingPointSums movingPoint;

} // namespace

const TraceMemo& LastFastTrace() {
    return lastTrace;
}

void TraceCurve(TCanvas& canvas, CurveEvaluator x, CurveEvaluator y) {
    const std::optional<CurveSpan> span = SpanOfPair(x, y);
    if (span && CurrentBasisPath() == BasisPath::Fast) {
        const TraceSamplesOf* kept = lastTrace.Find(*span);
        if (!kept) {
            // The parameters never change: the rows of Bernstein values are
            // kept per degree and serve both coordinates.
            TraceSamplesOf pixels;
            movingPoint.Weigh(*span, TraceRows(span->Degree), pixels.data());
            kept = &lastTrace.Keep(*span, pixels);
        }
        // Every sample is known before the first call: the segments go to
        // the canvas in one run.
        std::array<TPoint, TraceSampleCount> ends;
        int count = 0;
        TraceSamples(
            canvas, [&](int j) { return (*kept)[j]; }, [&](TPoint end) { ends[count++] = end; });
        canvas.LinesTo(ends.data(), count);
        return;
    }
    const auto& parameters = TraceParameters();
    TraceSamples(
        canvas,
        [&](int j) {
            const std::int32_t sampleX = x(parameters[j]); // x first, then y
            return TPoint{sampleX, y(parameters[j])};
        },
        [&](TPoint end) { canvas.LineTo(end.X, end.Y); });
}
