#pragma once

#include <array>
#include <cstdint>

#include "curves/CurveEvaluators.h"
#include "curves/TraceParameters.h"
#include "model/ControlPointTable.h"
#include "platform/Geometry.h"

// The pixels of a trace while one point of its span moves, as a drag moves
// it. Sample j's sum over the points before the moved one does not change,
// and neither does its sum over the points after it, so both are kept; a
// move then costs a few operations per sample instead of a chain over every
// point. The kept sums only estimate the chain's result, within a proven
// bound; where the bound leaves the pixel in doubt the sample is chained
// exactly from the kept prefix. The pixels are always WeighRows()'s.
class MovingPointSums {
public:
    // The pixels of the span's curve at the trace samples, whose Bernstein
    // rows are `rows`, and what the roundings dropped unless `dropped` is
    // null, exactly as WeighRows(span, rows, TraceSampleCount, pixels,
    // dropped) gives them for the table as it stands.
    void Weigh(const CurveSpan& span, const double* rows, TPoint* pixels,
               PixelFraction* dropped = nullptr);

    // Samples chained in full since construction because their estimate lay
    // too near the edge of a pixel.
    std::int64_t ExactFallbacks() const { return fallbacks_; }

private:
    // One more than the samples, so that pairs of them fill vector registers.
    using PerSample = std::array<double, TraceSampleCount + 1>;

    // The one point of the span that differs from the table last weighed,
    // or -1 when none does, several do, or the span is another.
    std::int32_t OnlyMovedPoint(const CurveSpan& span) const;
    void Remember(const CurveSpan& span);
    void Prepare(const double* rows, std::int32_t moved);
    template <bool WithDropped>
    // The outputs are the caller's arrays, never the sums kept here.
    void WeighMoved(const double* rows, TPoint* __restrict pixels,
                    PixelFraction* __restrict dropped);

    bool known_ = false;
    CurveSpan span_{};
    std::int32_t terms_ = 0;
    std::array<TPoint, MaxControlPoints> points_{}; // the span's points as last weighed
    double xs_[MaxControlPoints] = {};
    double ys_[MaxControlPoints] = {};

    std::int32_t prepared_ = -1;                 // the moved point the sums below are kept for
    bool certifiable_ = false;                   // the rows are small enough for the bound
    PerSample prefixX_{}, prefixY_{};            // the chain over the points before
    PerSample suffixX_{}, suffixY_{};            // the sum over the points after
    PerSample movedBasis_{};                     // the moved point's Bernstein value
    double fixedMaxX_ = 0, fixedMaxY_ = 0;       // max |coordinate| of the others
    std::array<bool, TraceSampleCount> doubt_{}; // the estimate left the pixel in doubt
    std::int64_t fallbacks_ = 0;
};
