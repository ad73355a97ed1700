#include "curves/CurveTracer.h"

#include <array>

#include "curves/BasisPath.h"
#include "curves/MovingPointSums.h"
#include "curves/TraceMemo.h"
#include "curves/TraceParameters.h"
#include "curves/TraceRows.h"

namespace {

// The chain of segments through the samples: sample(j) is the point at
// TraceParameters()[j], moveTo(point) starts the chain there and
// lineTo(point) draws the segment to it. Samples on the last pixel drawn
// are skipped, but the one at t = 1 always gets its LineTo.
template <class Sample, class Move, class Line>
void ChainSamples(Sample sample, Move moveTo, Line lineTo) {
    CurveSample last = sample(0);
    moveTo(last);
    for (int j = 1; j < TraceSampleCount - 1; ++j) {
        const CurveSample next = sample(j);
        if (next.pixel != last.pixel) {
            lineTo(next);
            last = next;
        }
    }
    lineTo(sample(TraceSampleCount - 1));
}

// The last trace on the fast path. Lives for the whole run; the calls it
// finds stay valid until the next trace that has to evaluate.
TraceMemo lastTrace;

// The sums kept while one point of the last span weighed moves. Lives for
// the whole run.
MovingPointSums movingPoint;

void TraceFast(TCanvas& canvas, const CurveSpan& span) {
    const bool withDropped = canvas.WantsFractions();
    const TraceCalls* kept = lastTrace.Find(span, withDropped);
    if (!kept) {
        // The parameters never change: the rows of Bernstein values are
        // kept per degree and serve both coordinates.
        const double* rows = TraceRows(span.Degree);
        TraceSamples& samples = lastTrace.Samples();
        movingPoint.Weigh(span, rows, samples.pixels.data(),
                          withDropped ? samples.dropped.data() : nullptr);
        // Every sample is known before the first call: the segments go to
        // the canvas in one run.
        TraceCalls& calls = lastTrace.Refill(span, withDropped);
        ChainSamples(
            [&](int j) {
                return CurveSample{samples.pixels[j],
                                   withDropped ? samples.dropped[j] : PixelFraction{}};
            },
            [&](const CurveSample& start) { calls.start = start; },
            [&](const CurveSample& end) {
                calls.ends[calls.count] = end.pixel;
                calls.endsDropped[calls.count] = end.dropped;
                ++calls.count;
            });
        kept = &calls;
    }
    const CurveSample& start = kept->start;
    canvas.MoveTo(start.pixel.X, start.pixel.Y, start.dropped);
    canvas.LinesTo(kept->ends.data(), withDropped ? kept->endsDropped.data() : nullptr,
                   kept->count);
}

// Each sample evaluated by the pair itself, x first, then y, as the plain
// formulas read. For the three pairs of the table's curves the roundings'
// fractions come with them when the canvas wants them.
void TraceByEvaluators(TCanvas& canvas, CurveEvaluator x, CurveEvaluator y,
                       const std::optional<CurveSpan>& span) {
    const auto& parameters = TraceParameters();
    const bool withDropped = span && canvas.WantsFractions();
    ChainSamples(
        [&](int j) {
            if (withDropped) {
                return SampleOf(*span, parameters[j], true);
            }
            const std::int32_t sampleX = x(parameters[j]); // x first, then y
            return CurveSample{{sampleX, y(parameters[j])}, {}};
        },
        [&](const CurveSample& start) {
            canvas.MoveTo(start.pixel.X, start.pixel.Y, start.dropped);
        },
        [&](const CurveSample& end) { canvas.LineTo(end.pixel.X, end.pixel.Y, end.dropped); });
}

} // namespace

const TraceMemo& LastFastTrace() {
    return lastTrace;
}

void TraceCurve(TCanvas& canvas, CurveEvaluator x, CurveEvaluator y) {
    const std::optional<CurveSpan> span = SpanOfPair(x, y);
    if (span && CurrentBasisPath() == BasisPath::Fast) {
        TraceFast(canvas, *span);
        return;
    }
    TraceByEvaluators(canvas, x, y, span);
}
