#include "analysis/Discriminant.h"

#include <cassert>

#include "curves/Bernstein.h"
#include "platform/Arithmetic.h"

namespace {

using Coordinate = std::int32_t TPoint::*;

// The last point chosen: the sum over the first n points of
// B(i, n - 1, t) x(i + 1) (n t - i) / (n - i), divided by t^n.
Extended LastPointValue(const TControlPointTable& points, Coordinate x, double t) {
    const std::int32_t n = PointCount - 1;
    double s = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        Extended term = static_cast<Extended>(Bernstein(i, n - 1, t)) * (points[i + 1].*x);
        term = term * (static_cast<Extended>(n) * t - i);
        term = Divide(term, n - i);
        s = ToDouble(term + s);
    }
    return Divide(s, Power(t, n));
}

// Any other point: the sum over i != a of (B(i, n - 1, t) - B(i, n, t))
// x(i + 1), less t^n times the last point, divided by
// B(a, n, t) - B(a, n - 1, t).
Extended OtherPointValue(const TControlPointTable& points, std::int32_t a, Coordinate x, double t) {
    const std::int32_t n = PointCount - 1;
    double s = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        if (i == a) {
            continue;
        }
        const double lower = Bernstein(i, n - 1, t);
        const double full = Bernstein(i, n, t);
        s = ToDouble((static_cast<Extended>(lower) - full) * (points[i + 1].*x) + s);
    }
    s = ToDouble(s - Power(t, n) * (points[PointCount].*x));
    const double full = Bernstein(a, n, t);
    const Extended divisor = full - static_cast<Extended>(Bernstein(a, n - 1, t));
    return Divide(s, divisor);
}

std::int32_t Cusp(const TControlPointTable& points, std::int32_t a, double t, Coordinate x) {
    assert(HasCuspFormula(DiscriminantIndex, PointCount));
    const Extended value = DiscriminantIndex == PointCount ? LastPointValue(points, x, t)
                                                           : OtherPointValue(points, a, x, t);
    return RoundToPixel(value);
}

bool InsideClippingWindow(TPoint point) {
    return 0 < point.X && point.X < 800 && 0 < point.Y && point.Y < 600;
}

TPoint CuspPoint(std::int32_t a, double t) {
    const std::int32_t x = CuspX(ControlPoints, a, t);
    const std::int32_t y = CuspY(ControlPoints, a, t);
    return {x, y};
}

void TraceDiscriminant(TCanvas& canvas, std::int32_t a) {
    const double step = 0.001;
    const Extended last = 0.99L - step;
    double t = step;
    TPoint previous = CuspPoint(a, t);
    canvas.MoveTo(previous.X, previous.Y); // the first sample is not clipped
    bool penDown = true;
    while (t < last) {
        t = ToDouble(static_cast<Extended>(t) + step);
        const TPoint point = CuspPoint(a, t);
        if (point == previous) {
            continue;
        }
        if (!InsideClippingWindow(point)) {
            penDown = false;
        } else if (penDown) {
            canvas.LineTo(point.X, point.Y);
        } else {
            // Coming back into the window: the line starts at the last
            // sample outside it, drawn with the next sample inside.
            penDown = true;
            canvas.MoveTo(previous.X, previous.Y);
        }
        previous = point;
    }
}

} // namespace

bool HasCuspFormula(std::int32_t index, std::int32_t count) {
    return count >= 2 ? 1 <= index && index <= count : index == count;
}

std::int32_t CuspX(TControlPointTable Points, std::int32_t A, double T) {
    return Cusp(Points, A, T, &TPoint::X);
}

std::int32_t CuspY(TControlPointTable Points, std::int32_t A, double T) {
    return Cusp(Points, A, T, &TPoint::Y);
}

void DrawDiscriminant(TCanvas& canvas) {
    canvas.Pen.Color = clRed;
    const std::int32_t index = DiscriminantIndex;
    if (HasCuspFormula(index, PointCount)) {
        TraceDiscriminant(canvas, index - 1);
    }
    canvas.Pen.Color = clBlack;
}
