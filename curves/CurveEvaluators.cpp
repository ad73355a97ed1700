#include "curves/CurveEvaluators.h"

#include "app/ControlPointTable.h"
#include "curves/Bernstein.h"
#include "platform/Arithmetic.h"

namespace {

// The coordinate `axis` of the curve of degree `degree` whose basis index k
// weights the point in slot firstSlot + k. A negative degree has no terms.
std::int32_t Evaluate(std::int32_t degree, std::int32_t firstSlot, std::int32_t TPoint::*axis,
                      double t) {
    double sum = 0.0;
    for (std::int32_t k = 0; k <= degree; ++k) {
        const Extended coordinate = ControlPoints[firstSlot + k].*axis;
        sum = ToDouble(static_cast<Extended>(Bernstein(k, degree, t)) * coordinate + sum);
    }
    return RoundToPixel(sum);
}

} // namespace

std::int32_t CurveX(double t) { return Evaluate(PointCount - 1, 1, &TPoint::X, t); }
std::int32_t CurveY(double t) { return Evaluate(PointCount - 1, 1, &TPoint::Y, t); }

std::int32_t LeadingSubCurveX(double t) { return Evaluate(PointCount - 2, 1, &TPoint::X, t); }
std::int32_t LeadingSubCurveY(double t) { return Evaluate(PointCount - 2, 1, &TPoint::Y, t); }

std::int32_t TrailingSubCurveX(double t) { return Evaluate(PointCount - 2, 2, &TPoint::X, t); }
std::int32_t TrailingSubCurveY(double t) { return Evaluate(PointCount - 2, 2, &TPoint::Y, t); }
