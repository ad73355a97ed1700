#pragma once

#include <bit>
#include <cstdint>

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

// The LineTo's of ChainSamples() over samples all known in advance, at
// pixels[j] with what their roundings dropped at dropped[j] (none when it is
// null): their ends go to ends[] and endsDropped[] and their count is
// returned; the MoveTo goes to sample 0. No branch hangs on a sample: each is
// written at the next end, and the count moves past it only when it leaves
// the last pixel drawn.
inline int ChainedEnds(const TPoint* pixels, const PixelFraction* dropped, TPoint* ends,
                       PixelFraction* endsDropped) {
    const auto chain = [&](auto droppedAt) {
        const auto bits = [](TPoint pixel) { return std::bit_cast<std::uint64_t>(pixel); };
        int count = 0;
        std::uint64_t last = bits(pixels[0]);
        for (int j = 1; j < TraceSampleCount - 1; ++j) {
            const std::uint64_t next = bits(pixels[j]);
            ends[count] = pixels[j];
            endsDropped[count] = droppedAt(j);
            count += next != last;
            last = next;
        }
        ends[count] = pixels[TraceSampleCount - 1];
        endsDropped[count] = droppedAt(TraceSampleCount - 1);
        return count + 1;
    };
    // One loop each, with the fractions and without.
    if (dropped) {
        return chain([&](int j) { return dropped[j]; });
    }
    return chain([](int) { return PixelFraction{}; });
}
