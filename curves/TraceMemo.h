#pragma once

#include <array>
#include <cstdint>

#include "curves/CurveEvaluators.h"
#include "curves/TraceParameters.h"
#include "model/ControlPointTable.h"
#include "platform/Geometry.h"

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

// The calls of the last trace kept, with everything they depend on: the
// span and every coordinate it uses. A trace is a pure function of those, so
// a later trace that finds the table holding the same key makes the same
// calls again, without evaluating. A drag erases the curve it drew on the
// move before: the key is then unchanged. The memo lives for the whole run
// and holds its arrays itself, so that a trace neither clears nor copies
// them.
class TraceMemo {
public:
    // The calls kept for the span, if the table now holds the points they
    // were traced from and, when `withDropped`, they were kept with what
    // their roundings dropped; else null. Valid until the next Refill().
    const TraceCalls* Find(const CurveSpan& span, bool withDropped) const;

    // Where a new trace of the span, as the table now stands, is weighed:
    // its samples, which it then chains into its calls. Forgets what was
    // kept before; the caller fills both before it asks again, and weighing
    // cannot fail. Only traces whose rows could be formed get here, and
    // those have at most 171 terms.
    TraceSamples& Samples() { return samples_; }
    TraceCalls& Refill(const CurveSpan& span, bool withDropped);

private:
    bool SameKey(const CurveSpan& span) const;

    bool kept_ = false;
    bool withDropped_ = false;
    CurveSpan span_{};
    std::array<TPoint, MaxControlPoints> points_{}; // the span's points, from its first
    TraceSamples samples_{};
    TraceCalls calls_{};
};
