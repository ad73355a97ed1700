#include "curves/CurveEvaluators.h"

#include <algorithm>

#include "curves/BasisPath.h"
#include "curves/BasisRows.h"
#include "curves/Bernstein.h"
#include "model/ControlPointTable.h"
#include "platform/Arithmetic.h"

namespace {

CurveSpan WholeCurve() {
    return {PointCount - 1, 1};
}
CurveSpan LeadingSubCurve() {
    return {PointCount - 2, 1};
}
CurveSpan TrailingSubCurve() {
    return {PointCount - 2, 2};
}

// The sum stored as a double after every term, then rounded to a pixel.
template <class BasisValue>
std::int32_t Weigh(const CurveSpan& span, std::int32_t TPoint::*axis, BasisValue basis) {
    double sum = 0.0;
    for (std::int32_t k = 0; k <= span.Degree; ++k) {
        const Extended coordinate = ControlPoints[span.FirstSlot + k].*axis;
        sum = ToDouble(static_cast<Extended>(basis(k)) * coordinate + sum);
    }
    return RoundToPixel(sum);
}

std::int32_t Evaluate(const CurveSpan& span, std::int32_t TPoint::*axis, double t) {
    if (CurrentBasisPath() == BasisPath::Reference) {
        return Weigh(span, axis, [&](std::int32_t k) { return Bernstein(k, span.Degree, t); });
    }
    double row[MaxControlPoints];
    BernsteinRow(span.Degree, t, row);
    return Weigh(span, axis, [&](std::int32_t k) { return row[k]; });
}

// The Bernstein rows of the samples and the coordinates they weigh.
struct SampleRows {
    const double* rows;
    std::int32_t terms;
    const double* xs;
    const double* ys;
};

// Eight samples at a time keep sixteen sums in flight, enough to hide the
// latency of each sum's chain of multiply, add and store.
constexpr int SamplesInFlight = 8;

// The pixels of samples first .. first + Samples - 1, each sum formed term by
// term in ascending order, in extended precision and stored as a double after
// every term, as Weigh() does. The overflow check of ToDouble() is left out
// since it cannot fire: the Bernstein values are at least 0 and add up to 1
// within a few roundings, so |sum| <= max |coordinate| * (1 + 2^-40) < 2^32,
// far inside the double range, and a plain store rounds the same way.
template <int Samples> void WeighSamples(const SampleRows& samples, int first, TPoint* pixels) {
    const double* rows = samples.rows + static_cast<std::ptrdiff_t>(first) * samples.terms;
    double x[Samples] = {};
    double y[Samples] = {};
    for (std::int32_t k = 0; k < samples.terms; ++k) {
        const Extended cx = samples.xs[k];
        const Extended cy = samples.ys[k];
#pragma GCC unroll 8
        for (int s = 0; s < Samples; ++s) {
            const Extended basis = rows[s * samples.terms + k];
            x[s] = static_cast<double>(basis * cx + x[s]);
            y[s] = static_cast<double>(basis * cy + y[s]);
        }
    }
    for (int s = 0; s < Samples; ++s) {
        pixels[first + s] = {RoundToPixel(x[s]), RoundToPixel(y[s])};
    }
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

std::optional<CurveSpan> SpanOfPair(CurveEvaluator x, CurveEvaluator y) {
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

void WeighRows(const CurveSpan& span, const double* rows, int count, TPoint* pixels) {
    const std::int32_t terms = std::max(span.Degree + 1, 0); // no terms below degree 0
    // 32-bit integers are exact as doubles, and a double operand widens
    // exactly: each product is the one formed from the extended coordinate.
    double xs[MaxControlPoints];
    double ys[MaxControlPoints];
    for (std::int32_t k = 0; k < terms; ++k) {
        xs[k] = ControlPoints[span.FirstSlot + k].X;
        ys[k] = ControlPoints[span.FirstSlot + k].Y;
    }
    const SampleRows samples{rows, terms, xs, ys};
    int j = 0;
    for (; j + SamplesInFlight <= count; j += SamplesInFlight) {
        WeighSamples<SamplesInFlight>(samples, j, pixels);
    }
    for (; j < count; ++j) {
        WeighSamples<1>(samples, j, pixels);
    }
}
