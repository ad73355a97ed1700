#include "curves/TermChain.h"

#include <cstddef>

#include "platform/Arithmetic.h"

namespace {

// Eight samples at a time keep sixteen sums in flight, enough to hide the
// latency of each sum's chain of multiply, add and store.
constexpr int SamplesInFlight = 8;

// The overflow check of ToDouble() is left out since it cannot fire: the
// Bernstein values are at least 0 and add up to 1 within a few roundings, so
// |sum| <= max |coordinate| * (1 + 2^-40) < 2^32, far inside the double
// range, and a plain store rounds the same way.
template <int Samples>
void ChainBlock(const SampleRows& samples, int first, std::int32_t from, std::int32_t to,
                double* sumsX, double* sumsY) {
    const double* rows = samples.rows + static_cast<std::ptrdiff_t>(first) * samples.terms;
    // Held in locals, so that no store through the sums' pointers can be
    // taken to change the rows or the coordinates.
    double x[Samples];
    double y[Samples];
    for (int s = 0; s < Samples; ++s) {
        x[s] = sumsX[s];
        y[s] = sumsY[s];
    }
    for (std::int32_t k = from; k < to; ++k) {
        const Extended cx = samples.xs[k];
        const Extended cy = samples.ys[k];
#pragma GCC unroll 8
        for (int s = 0; s < Samples; ++s) {
            const Extended basis = rows[s * samples.terms + k];
            x[s] = static_cast<double>(basis * cx + x[s]);
            y[s] = static_cast<double>(basis * cy + y[s]);
        }
    }
    for (int s = 0; s < Samples; ++s) {
        sumsX[s] = x[s];
        sumsY[s] = y[s];
    }
}

} // namespace

void ChainTerms(const SampleRows& samples, int first, int count, std::int32_t from, std::int32_t to,
                double* x, double* y) {
    const int end = first + count;
    int j = first;
    for (; j + SamplesInFlight <= end; j += SamplesInFlight) {
        ChainBlock<SamplesInFlight>(samples, j, from, to, x + (j - first), y + (j - first));
    }
    for (; j < end; ++j) {
        ChainBlock<1>(samples, j, from, to, x + (j - first), y + (j - first));
    }
}
