#include "curves/TraceMemo.h"

#include <algorithm>

namespace {

std::size_t TermsOf(const CurveSpan& span) {
    return static_cast<std::size_t>(std::max(span.Degree + 1, 0));
}

const TPoint* FirstPointOf(const CurveSpan& span) {
    return &ControlPoints[span.FirstSlot];
}

} // namespace

bool TraceMemo::SameKey(const CurveSpan& span) const {
    // The degree is compared first: a kept trace has at most MaxControlPoints
    // terms, so the points it is compared with are all slots of the table.
    return kept_ && span.Degree == span_.Degree && span.FirstSlot == span_.FirstSlot &&
           std::equal(points_.begin(), points_.begin() + TermsOf(span), FirstPointOf(span));
}

const TraceCalls* TraceMemo::Find(const CurveSpan& span, bool withDropped) const {
    return SameKey(span) && (withDropped_ || !withDropped) ? &calls_ : nullptr;
}

TraceCalls& TraceMemo::Refill(const CurveSpan& span, bool withDropped) {
    kept_ = true;
    withDropped_ = withDropped;
    span_ = span;
    std::copy_n(FirstPointOf(span), TermsOf(span), points_.begin());
    calls_.count = 0;
    return calls_;
}
