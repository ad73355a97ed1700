#include "analysis/Discriminant.h"

#include <cassert>

#include <algorithm>

#include "curves/CurveEvaluators.h"
#include "curves/FastPathCache.h"
#include "curves/TraceParameters.h"
#include "platform/Arithmetic.h"

namespace {

using Coordinate = std::int32_t TPoint::*;

bool LastPointChosen() {
    return DiscriminantIndex == PointCount;
}

// The last point chosen: the sum over the first n points of
// B(i, n - 1, t) x(i + 1) (n t - i) / (n - i), divided by t^n.
template <class Basis>
Extended LastPointValue(const TControlPointTable& points, Coordinate x, double t,
                        const Basis& basis) {
    const std::int32_t n = PointCount - 1;
    double s = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        Extended term = static_cast<Extended>(basis.Lower(i)) * (points[i + 1].*x);
        term = term * (static_cast<Extended>(n) * t - i);
        term = Divide(term, n - i);
        s = ToDouble(term + s);
    }
    return Divide(s, basis.PowerOfT());
}

// Any other point: the sum over i != a of (B(i, n - 1, t) - B(i, n, t))
// x(i + 1), less t^n times the last point, divided by
// B(a, n, t) - B(a, n - 1, t).
template <class Basis>
Extended OtherPointValue(const TControlPointTable& points, std::int32_t a, Coordinate x,
                         const Basis& basis) {
    const std::int32_t n = PointCount - 1;
    double s = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        if (i == a) {
            continue;
        }
        const double lower = basis.Lower(i);
        const double full = basis.Full(i);
        s = ToDouble((static_cast<Extended>(lower) - full) * (points[i + 1].*x) + s);
    }
    s = ToDouble(s - basis.PowerOfT() * (points[PointCount].*x));
    const double full = basis.Full(a);
    const Extended divisor = full - static_cast<Extended>(basis.Lower(a));
    return Divide(s, divisor);
}

// The position the chosen point would need, before its rounding to a pixel.
template <class Basis>
Extended CuspValue(const TControlPointTable& points, std::int32_t a, double t, Coordinate x,
                   const Basis& basis) {
    assert(HasCuspFormula(DiscriminantIndex, PointCount));
    return LastPointChosen() ? LastPointValue(points, x, t, basis)
                             : OtherPointValue(points, a, x, basis);
}

Extended CuspValue(const TControlPointTable& points, std::int32_t a, double t, Coordinate x) {
    return CurveCache.WithBasisAt(PointCount - 1, t, !LastPointChosen(), [&](const auto& basis) {
        return CuspValue(points, a, t, x, basis);
    });
}

bool InsideClippingWindow(TPoint point) {
    return 0 < point.X && point.X < 800 && 0 < point.Y && point.Y < 600;
}

// The sample at t: x first, then y, each rounded before the next is formed,
// with what the roundings dropped when `withDropped`. value(axis) is the
// position the point would need on that axis.
template <class Value> CurveSample Rounded(Value value, bool withDropped) {
    const Extended x = value(&TPoint::X);
    const std::int32_t pixelX = RoundToPixel(x);
    const Extended y = value(&TPoint::Y);
    const TPoint pixel{pixelX, RoundToPixel(y)};
    if (!withDropped) {
        return {pixel, {}};
    }
    return {pixel, {DroppedFraction(x), DroppedFraction(y)}};
}

// One basis serves both coordinates.
CurveSample CuspPoint(std::int32_t a, double t, bool withDropped) {
    return CurveCache.WithBasisAt(PointCount - 1, t, !LastPointChosen(), [&](const auto& basis) {
        return Rounded([&](Coordinate x) { return CuspValue(ControlPoints, a, t, x, basis); },
                       withDropped);
    });
}

void TraceDiscriminant(TCanvas& canvas, std::int32_t a) {
    const auto& parameters = DiscriminantParameters();
    const bool withDropped = canvas.WantsFractions();
    CurveSample previous = CuspPoint(a, parameters[0], withDropped);
    // The first sample is not clipped.
    canvas.MoveTo(previous.pixel.X, previous.pixel.Y, previous.dropped);
    bool penDown = true;
    for (int j = 1; j < DiscriminantSampleCount; ++j) {
        const CurveSample point = CuspPoint(a, parameters[j], withDropped);
        if (point.pixel == previous.pixel) {
            continue;
        }
        if (!InsideClippingWindow(point.pixel)) {
            penDown = false;
        } else if (penDown) {
            canvas.LineTo(point.pixel.X, point.pixel.Y, point.dropped);
        } else {
            // Coming back into the window: the line starts at the last
            // sample outside it, drawn with the next sample inside.
            penDown = true;
            canvas.MoveTo(previous.pixel.X, previous.pixel.Y, previous.dropped);
        }
        previous = point;
    }
}

} // namespace

bool HasCuspFormula(std::int32_t index, std::int32_t count) {
    return count >= 2 ? 1 <= index && index <= count : index == count;
}

std::int32_t CuspX(TControlPointTable Points, std::int32_t A, double T) {
    return RoundToPixel(CuspValue(Points, A, T, &TPoint::X));
}

std::int32_t CuspY(TControlPointTable Points, std::int32_t A, double T) {
    return RoundToPixel(CuspValue(Points, A, T, &TPoint::Y));
}

void DrawDiscriminant(TCanvas& canvas) {
    canvas.Pen.Color = clRed;
    const std::int32_t index = DiscriminantIndex;
    if (HasCuspFormula(index, PointCount)) {
        TraceDiscriminant(canvas, index - 1);
    }
    canvas.Pen.Color = clBlack;
}
