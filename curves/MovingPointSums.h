#pragma once

#include <array>
#include <cstdint>

#include "curves/CurveEvaluators.h"
#include "curves/TraceParameters.h"
#include "model/ControlPointTable.h"
#include "platform/Geometry.h"

// The pixels of a trace while one point of its span moves, as a drag moves
// it. Sample j's sum over the points before the moved one does not change,
// and neither does its sum over the points after it, so both are kept, the
// first alone and the two together; a move then costs a few operations per
// sample instead of a chain over every point. The kept sums only estimate the chain's result,
// within a proven bound; where the bound leaves the pixel in doubt the sample is chained exactly
// from the kept prefix. The pixels are always WeighRows()'s.
class MovingPointSums {
public:
    // The pixels of the span's curve at the trace samples, whose Bernstein
    // rows are `rows`, and what the roundings dropped unless `dropped` is
    // null, exactly as WeighRows(span, rows, TraceSampleCount, pixels,
    // dropped) gives them for the table as it stands, when point `moved`
    // (counted from the span's first) is the only one of the span that
    // changed since the span was last weighed here or by WeighRows(). The
    // sums kept are those of the span, the moved point and the rows they
    // were prepared for; any other asks for them afresh.
    void Weigh(const CurveSpan& span, std::int32_t moved, const double* rows, TPoint* pixels,
               PixelFraction* dropped);

    // The table changed otherwise than by one point: nothing kept holds.
    void Forget() { prepared_ = -1; }

    // Samples chained in full since construction because their estimate lay
    // too near the edge of a pixel.
    std::int64_t ExactFallbacks() const { return fallbacks_; }

private:
    // What the estimate of one sample reads, one lane per axis: the moved
    // point's Bernstein value in both lanes, and the sum over the other
    // points, x then y.
    struct alignas(16) EstimateTerms {
        double basis[2];
        double fixed[2];
    };

    void Prepare(const CurveSpan& span, std::int32_t moved, const double* rows);
    // The outputs are the caller's arrays, never the sums kept here.
    template <bool WithDropped>
    void WeighMoved(const double* rows, TPoint* __restrict pixels,
                    PixelFraction* __restrict dropped);

    // What the sums below were prepared for.
    CurveSpan span_{};
    const double* rows_ = nullptr;
    std::int32_t prepared_ = -1; // the moved point, or -1 when nothing is prepared
    std::int32_t terms_ = 0;
    double xs_[MaxControlPoints] = {}; // the span's coordinates, the moved one as last weighed
    double ys_[MaxControlPoints] = {};

    bool certifiable_ = false; // the rows are small enough for the bound
    // The chain over the points before the moved one, for the samples
    // chained exactly.
    std::array<double, TraceSampleCount> prefixX_{}, prefixY_{};
    // One more than the samples, so that pairs of them fill the lanes.
    std::array<EstimateTerms, TraceSampleCount + 1> estimateTerms_{};
    double fixedMaxX_ = 0, fixedMaxY_ = 0; // max |coordinate| of the others
    // The samples whose estimate left the pixel in doubt, in the order met.
    std::array<std::int32_t, TraceSampleCount> doubtful_{};
    std::int64_t fallbacks_ = 0;
};
