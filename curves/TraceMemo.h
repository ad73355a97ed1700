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

// The samples of the last trace kept, with everything they depend on: the
// span and every coordinate it uses. A trace is a pure function of those, so
// a later trace that finds the table holding the same key makes the same
// calls from the kept samples, without evaluating again. A drag erases the
// curve it drew on the move before: the key is then unchanged.
class TraceMemo {
public:
    // The samples kept for the span, if the table now holds the points they
    // were traced from and, when `withDropped`, they were kept with what
    // their roundings dropped; else null. Valid until the next Keep().
    const TraceSamples* Find(const CurveSpan& span, bool withDropped) const;

    // Keeps the samples of the span as the table now stands, in place of
    // those kept before, with what their roundings dropped if `withDropped`.
    // Only traces that succeeded are kept, and those have at most 171 terms.
    // Returns the samples as kept, valid as Find()'s.
    const TraceSamples& Keep(const CurveSpan& span, const TraceSamples& samples, bool withDropped);

private:
    bool SameKey(const CurveSpan& span) const;

    bool kept_ = false;
    bool withDropped_ = false;
    CurveSpan span_{};
    std::array<TPoint, MaxControlPoints> points_{}; // the span's points, from its first
    TraceSamples samples_{};
};
