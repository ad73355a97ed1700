/*
 * Evaluates the table's Bezier curve and its two sub-curves, one coordinate at a time or in
 * batches. A CurveSpan turns PointCount into a degree and a first slot. Coordinate asks CurveCache
 * for the basis at t, which may be the reference or the shared one, and Weigh chains the weighted
 * sum over the span's slots. RoundToPixel then turns that sum into a pixel. SampleOf and WeighRows
 * repeat the same sums for the tracer and the cache, and SpanOfPair maps an evaluator pair back to
 * its span. Every call reads ControlPoints and PointCount as they stand.
 */
#include "curves/CurveEvaluators.h"

#include <algorithm>
#include <vector>

#include "curves/FastPathCache.h"
#include "curves/TermChain.h"
#include "model/ControlPointTable.h"
#include "platform/Arithmetic.h"

namespace {

// With PointCount = 4 the whole curve is {3, 1} (slots 1..4), the leading one {2, 1} (slots 1..3),
// and the trailing one {2, 2} (slots 2..4).
CurveSpan WholeCurve() {
    return {PointCount - 1, 1};
}
CurveSpan LeadingSubCurve() {
    return {PointCount - 2, 1};
}
CurveSpan TrailingSubCurve() {
    return {PointCount - 2, 2};
}

// The sum stored as a double after every term: the point's real
// coordinate, before its rounding to a pixel.
template <class BasisValue>
double Weigh(const CurveSpan& span, std::int32_t TPoint::*axis, BasisValue basis) {
    double sum = 0.0;
    for (std::int32_t k = 0; k <= span.Degree; ++k) {
        const Extended coordinate = ControlPoints[span.FirstSlot + k].*axis;
        // Each term is formed in extended precision and then stored to double before the next term
        // is added. The pixels depend on this order bit for bit, and WeighRows must reproduce it.
        sum = ToDouble(static_cast<Extended>(basis(k)) * coordinate + sum);
    }
    return sum;
}

double Coordinate(const CurveSpan& span, std::int32_t TPoint::*axis, double t) {
    // The span's degree is the basis's lower one.
    return CurveCache.WithBasisAt(span.Degree + 1, t, false, [&](const auto& basis) {
        // Only the lower-degree values are read, which is why needsFull is false.
        return Weigh(span, axis, [&](std::int32_t k) { return basis.Lower(k); });
    });
}

std::int32_t Evaluate(const CurveSpan& span, std::int32_t TPoint::*axis, double t) {
    return RoundToPixel(Coordinate(span, axis, t));
}

} // namespace

std::int32_t CurveX(double t) {
    return Evaluate(WholeCurve(), &TPoint::X, t);
}
std::int32_t CurveY(double t) {
    return Evaluate(WholeCurve(), &TPoint::Y, t);
}

std::int32_t LeadingSubCurveX(double t) {
    return Evaluate(LeadingSubCurve(), &TPoint::X, t);
}
std::int32_t LeadingSubCurveY(double t) {
    return Evaluate(LeadingSubCurve(), &TPoint::Y, t);
}

std::int32_t TrailingSubCurveX(double t) {
    return Evaluate(TrailingSubCurve(), &TPoint::X, t);
}
std::int32_t TrailingSubCurveY(double t) {
    return Evaluate(TrailingSubCurve(), &TPoint::Y, t);
}

CurveSample SampleOf(const CurveSpan& span, double t, bool withDropped) {
    const double x = Coordinate(span, &TPoint::X, t);
    const std::int32_t pixelX = RoundToPixel(x); // x is rounded before y is summed
    const double y = Coordinate(span, &TPoint::Y, t);
    const std::int32_t pixelY = RoundToPixel(y);
    if (!withDropped) {
        return {{pixelX, pixelY}, {}};
    }
    return {{pixelX, pixelY}, {DroppedFraction(x), DroppedFraction(y)}};
}

std::optional<CurveSpan> SpanOfPair(CurveEvaluator x, CurveEvaluator y) {
    // The pairs are matched by function pointer. A mixed pair, such as CurveX with
    // LeadingSubCurveY, gets no span, so the tracer evaluates every sample through the pair
    // itself.
    if (x == CurveX && y == CurveY) {
        return WholeCurve();
    }
    if (x == LeadingSubCurveX && y == LeadingSubCurveY) {
        return LeadingSubCurve();
    }
    if (x == TrailingSubCurveX && y == TrailingSubCurveY) {
        return TrailingSubCurve();
    }
    return std::nullopt;
}

void WeighRows(const CurveSpan& span, const double* rows, int count, TPoint* pixels,
               PixelFraction* dropped) {
    const std::int32_t terms = std::max(span.Degree + 1, 0); // no terms below degree 0
    // 32-bit integers are exact as doubles, and a double operand widens
    // exactly: each product is the one formed from the extended coordinate.
    double xs[MaxControlPoints];
    double ys[MaxControlPoints];
    for (std::int32_t k = 0; k < terms; ++k) {
        xs[k] = ControlPoints[span.FirstSlot + k].X;
        ys[k] = ControlPoints[span.FirstSlot + k].Y;
    }
    // The zeros are the chain's starting sums. With a degree below 0 no terms are chained, so
    // every pixel is 0, as the evaluators give.
    std::vector<double> x(count, 0.0);
    std::vector<double> y(count, 0.0);
    ChainTerms({rows, terms, xs, ys}, 0, count, 0, terms, x.data(), y.data());
    for (int j = 0; j < count; ++j) {
        pixels[j] = {RoundToPixel(x[j]), RoundToPixel(y[j])};
    }
    // The fractions are computed from the same unrounded sums and are skipped when the caller
    // passes null.
    if (dropped) {
        for (int j = 0; j < count; ++j) {
            dropped[j] = {DroppedFraction(x[j]), DroppedFraction(y[j])};
        }
    }
}
