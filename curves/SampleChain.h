#pragma once

#include "curves/CurveEvaluators.h"
#include "curves/TraceParameters.h"

// The chain of segments a trace draws through its samples: sample(j) is
// the point at TraceParameters()[j], moveTo(point) starts the chain there
// and lineTo(point) draws the segment to it. Samples on the last pixel
// drawn are skipped, but the one at t = 1 always gets its LineTo.
template <class Sample, class Move, class Line>
void ChainSamples(Sample sample, Move moveTo, Line lineTo) {
    CurveSample last = sample(0);
    moveTo(last);
    for (int j = 1; j < TraceSampleCount - 1; ++j) {
        const CurveSample next = sample(j);
        if (next.pixel != last.pixel) {
            lineTo(next);
            last = next;
        }
    }
    lineTo(sample(TraceSampleCount - 1));
}
