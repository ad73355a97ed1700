#include "curves/CurveTracer.h"

#include <array>

#include "curves/FastPathCache.h"
#include "curves/SampleChain.h"
#include "curves/TraceParameters.h"

namespace {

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

void TraceCurve(TCanvas& canvas, CurveEvaluator x, CurveEvaluator y) {
    const std::optional<CurveSpan> span = SpanOfPair(x, y);
    const bool withDropped = canvas.WantsFractions();
    if (const TraceCalls* calls = span ? CurveCache.FastTrace(*span, withDropped) : nullptr) {
        const CurveSample& start = calls->start;
        canvas.MoveTo(start.pixel.X, start.pixel.Y, start.dropped);
        canvas.LinesTo(calls->ends.data(), withDropped ? calls->endsDropped.data() : nullptr,
                       calls->count);
        return;
    }
    TraceByEvaluators(canvas, x, y, span);
}
