#include "curves/FastPathCache.h"

#include <algorithm>

#include "curves/Bernstein.h"
#include "curves/SampleChain.h"

FastPathCache CurveCache;

FastPathCache::Change FastPathCache::ChangeSince(const CurveSpan& span) const {
    if (!weighed_ || span.Degree != span_.Degree || span.FirstSlot != span_.FirstSlot) {
        return {Change::More, -1};
    }
    // A weighed trace has at most MaxControlPoints terms, so the points it is
    // compared with are all slots of the table.
    const std::int32_t terms = std::max(span.Degree + 1, 0);
    const TPoint* current = &ControlPoints[span.FirstSlot];
    Change change{Change::Nothing, -1};
    for (std::int32_t k = 0; k < terms; ++k) {
        if (current[k] != points_[k]) {
            if (change.kind == Change::OnePoint) {
                return {Change::More, -1};
            }
            change = {Change::OnePoint, k};
        }
    }
    return change;
}

void FastPathCache::Remember(const CurveSpan& span) {
    weighed_ = true;
    span_ = span;
    std::copy_n(&ControlPoints[span.FirstSlot], std::max(span.Degree + 1, 0), points_.begin());
}

bool FastPathCache::ReplaysTraceOf(const CurveSpan& span, bool withDropped) const {
    return chained_ && ChangeSince(span).kind == Change::Nothing &&
           (callsWithDropped_ || !withDropped);
}

const TraceSamples& FastPathCache::Weigh(const CurveSpan& span, bool withDropped) {
    const Change change = ChangeSince(span);
    if (change.kind == Change::Nothing && (withDropped_ || !withDropped)) {
        return samples_;
    }
    // The parameters never change: the rows of Bernstein values are kept per
    // degree and serve both coordinates. Forming them may raise; nothing has
    // changed here yet.
    const double* rows = TraceRows(span.Degree);
    PixelFraction* dropped = withDropped ? samples_.dropped.data() : nullptr;
    if (change.kind == Change::OnePoint) {
        sums_.Weigh(span, change.point, rows, samples_.pixels.data(), dropped);
    } else {
        WeighRows(span, rows, TraceSampleCount, samples_.pixels.data(), dropped);
        if (change.kind == Change::More) {
            sums_.Forget();
        }
    }
    Remember(span);
    withDropped_ = withDropped;
    chained_ = false;
    return samples_;
}

const TraceCalls* FastPathCache::FastTrace(const CurveSpan& span, bool withDropped) {
    if (path_ == BasisPath::Reference) {
        return nullptr;
    }
    if (ReplaysTraceOf(span, withDropped)) {
        return &calls_;
    }
    const TraceSamples& samples = Weigh(span, withDropped);
    // Every sample is known before the first call: the segments go to the
    // canvas in one run.
    const PixelFraction* dropped = withDropped ? samples.dropped.data() : nullptr;
    calls_.start = {samples.pixels[0], dropped ? dropped[0] : PixelFraction{}};
    calls_.count =
        ChainedEnds(samples.pixels.data(), dropped, calls_.ends.data(), calls_.endsDropped.data());
    chained_ = true;
    callsWithDropped_ = withDropped;
    return &calls_;
}

const std::vector<double>& FastPathCache::BinomialRow(std::int32_t degree) {
    if (degree < 0) {
        return noBinomials_;
    }
    // Degrees beyond the table's reach (a curve of 200 points at most)
    // overflow before they could be kept, so these slots suffice.
    std::vector<double>& row = binomials_[std::min<std::int32_t>(degree, MaxControlPoints - 1)];
    if (static_cast<std::int32_t>(row.size()) != degree + 1) {
        std::vector<double> computed(static_cast<std::size_t>(degree) + 1);
        for (std::int32_t k = 0; k <= degree; ++k) {
            computed[k] = Binomial(k, degree);
        }
        row = std::move(computed);
    }
    return row;
}
