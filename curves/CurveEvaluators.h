#pragma once

#include <cstdint>
#include <optional>

#include "platform/Geometry.h"

// A point on a curve of the control points, one coordinate at a time: the
// pixel coordinate at the parameter t in [0, 1]. A plain function so that a
// tracer can take any x/y pair of them.
using CurveEvaluator = std::int32_t (*)(double t);

// The evaluators read PointCount and ControlPoints at every call and keep
// nothing between calls, so each one follows the table as it stands. Each is
// the sum over k = 0 .. m of Bernstein(k, m, t) times the k-th point used,
// formed in extended precision and stored as a double after every term, then
// rounded to the nearest pixel, ties to even. With no points to use it is 0.
// A degree of 171 or more overflows the factorials (EOverflow).

// The Bezier curve of points 1 .. PointCount (degree PointCount - 1).
std::int32_t CurveX(double t);
std::int32_t CurveY(double t);

// The curve of points 1 .. PointCount - 1 (degree PointCount - 2).
std::int32_t LeadingSubCurveX(double t);
std::int32_t LeadingSubCurveY(double t);

// The curve of points 2 .. PointCount (degree PointCount - 2).
std::int32_t TrailingSubCurveX(double t);
std::int32_t TrailingSubCurveY(double t);

// The points a curve sums over, as the table stands: basis index k weighs
// slot FirstSlot + k, for k = 0 .. Degree (no terms for a negative degree).
struct CurveSpan {
    std::int32_t Degree;
    std::int32_t FirstSlot;
};

// The span of one of the three evaluator pairs above; none for other pairs.
std::optional<CurveSpan> SpanOfPair(CurveEvaluator x, CurveEvaluator y);

// A point of a curve: its pixel and what the rounding to it dropped.
struct CurveSample {
    TPoint pixel;
    PixelFraction dropped;
};

// The span's point at t exactly as its x and then its y evaluator give it,
// with what the roundings dropped when `withDropped`.
CurveSample SampleOf(const CurveSpan& span, double t, bool withDropped);

// The pixels of the span's curve at `count` samples whose Bernstein values
// are rows[j * (Degree + 1) + k]: the same sums and roundings as the
// evaluators, and what the roundings dropped unless `dropped` is null. The
// sums of several samples and both coordinates run side by side, since none
// depends on another; none of them can fail, as each is bounded by the
// coordinates.
void WeighRows(const CurveSpan& span, const double* rows, int count, TPoint* pixels,
               PixelFraction* dropped = nullptr);
