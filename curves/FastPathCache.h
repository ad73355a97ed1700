#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "curves/BasisPath.h"
#include "curves/CurveEvaluators.h"
#include "curves/MovingPointSums.h"
#include "curves/SampleBasis.h"
#include "curves/TraceParameters.h"
#include "curves/TraceRows.h"
#include "model/ControlPointTable.h"

// The points of one trace at its samples: the pixels, and what the
// roundings to them dropped where that was asked for.
struct TraceSamples {
    std::array<TPoint, TraceSampleCount> pixels;
    std::array<PixelFraction, TraceSampleCount> dropped;
};

// The calls one trace makes: a MoveTo to `start`, then one run of LineTo's
// to ends[0 .. count).
struct TraceCalls {
    CurveSample start;
    int count = 0;
    std::array<TPoint, TraceSampleCount> ends;
    std::array<PixelFraction, TraceSampleCount> endsDropped;
};

// All that the fast path keeps from one call to the next, and the switch
// between it and the reference: the binomial rows of each degree, the
// Bernstein rows of the trace's samples of the last few degrees, the
// samples and calls of the last trace, and the sums kept while one of its
// points moves.
//
// Lifetime: one object, CurveCache, lives for the whole run beside the
// control-point table, as the table does: the handlers that read it take
// no more arguments than the window gives them, so they find it there. The
// tests may make objects of their own.
//
// Staleness: nothing tells it that the table changed. Each trace compares
// the span and its points with those it last weighed, once (the one check),
// and that decides it all: the same points replay the last trace's calls
// (or its samples, for Weigh) if they hold the fractions asked for, one
// moved point is weighed from the kept sums (which are also keyed by the
// rows they were prepared with), anything else is weighed afresh. Rows kept
// per degree depend on nothing but the degree.
//
// Validity of what it returns: a binomial row stays valid for the run; a
// pointer to trace rows until rows of four other degrees have been asked
// for; the samples and calls of a trace until the next trace that weighs.
class FastPathCache {
public:
    // The only place the fast/reference switch is read: with the basis at t
    // (Lower, Full, PowerOfT of SampleBasis.h) that the path in use gives,
    // use(basis).
    template <class Use>
    decltype(auto) WithBasisAt(std::int32_t n, double t, bool needsFull, Use&& use) const {
        if (path_ == BasisPath::Reference) {
            return use(ReferenceBasis{n, t});
        }
        return use(SharedBasis(n, t, needsFull));
    }

    // The calls of the span's trace as the table stands, with what their
    // roundings dropped when `withDropped`; null on the reference path,
    // where the trace evaluates every sample. Raises EOverflow from degree
    // 171 on, before anything is kept.
    const TraceCalls* FastTrace(const CurveSpan& span, bool withDropped);

    // The samples of the span's trace as the table stands, weighed the fast
    // way whichever path is in use (the differential tests hold it so).
    const TraceSamples& Weigh(const CurveSpan& span, bool withDropped);

    // Whether the next trace of the span, as the table stands, replays the
    // last one's calls.
    bool ReplaysTraceOf(const CurveSpan& span, bool withDropped) const;

    // C(n, 0 .. n): see BinomialRow() in BasisRows.h.
    const std::vector<double>& BinomialRow(std::int32_t degree);
    // See TraceRows() in TraceRows.h.
    const double* TraceRows(std::int32_t degree) { return traceRows_.Rows(degree); }

    // Samples chained in full because the moved point's estimate lay too near
    // the edge of a pixel.
    std::int64_t ExactFallbacks() const { return sums_.ExactFallbacks(); }

private:
    friend class UseBasisPath;

    // How the table differs from what the last trace weighed.
    struct Change {
        enum Kind { Nothing, OnePoint, More } kind;
        std::int32_t point; // OnePoint: which, from the span's first
    };
    Change ChangeSince(const CurveSpan& span) const;
    void Remember(const CurveSpan& span);

    BasisPath path_ = BasisPath::Fast;

    std::vector<double> binomials_[MaxControlPoints]; // one slot a degree, once asked for
    const std::vector<double> noBinomials_{};         // the row of a negative degree
    KeptTraceRows traceRows_;

    // The last trace weighed: its span and points, its samples, its calls.
    bool weighed_ = false;
    CurveSpan span_{};
    std::array<TPoint, MaxControlPoints> points_{}; // the span's points, from its first
    bool withDropped_ = false;                      // the samples hold what was dropped
    bool chained_ = false;                          // the calls are the samples'
    bool callsWithDropped_ = false; // so do the calls: not always when the samples do
    TraceSamples samples_{};
    TraceCalls calls_{};
    MovingPointSums sums_;
};

// The one object of the run; see above.
extern FastPathCache CurveCache;
