#pragma once

#include <array>
#include <cstdint>

#include "curves/CurveEvaluators.h"
#include "curves/TraceParameters.h"
#include "model/ControlPointTable.h"
#include "platform/Geometry.h"

// The pixels of one trace at its samples.
using TraceSamplesOf = std::array<TPoint, TraceSampleCount>;

// The samples of the last trace kept, with everything they depend on: the
// span and every coordinate it uses. A trace is a pure function of those, so
// a later trace that finds the table holding the same key makes the same
// calls from the kept samples, without evaluating again. A drag erases the
// curve it drew on the move before: the key is then unchanged.
class TraceMemo {
public:
    // The samples kept for the span, if the table now holds the points they
    // were traced from; else null. Valid until the next Keep().
    const TraceSamplesOf* Find(const CurveSpan& span) const;

    // Keeps the samples of the span as the table now stands, in place of
    // those kept before. Only traces that succeeded are kept, and those have
    // at most 171 terms. Returns the samples as kept, valid as Find()'s.
    const TraceSamplesOf& Keep(const CurveSpan& span, const TraceSamplesOf& samples);

private:
    bool SameKey(const CurveSpan& span) const;

    bool kept_ = false;
    CurveSpan span_{};
    std::array<TPoint, MaxControlPoints> points_{}; // the span's points, from its first
    TraceSamplesOf samples_{};
};
