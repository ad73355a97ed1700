#pragma once

#include <cstdint>

// The chain that every curve sample is: for k = 0, 1, ... in ascending
// order, S = B(k) * c(k) + S, the product and the sum formed in extended
// precision and S stored as a double after every term.

// The Bernstein rows of several samples and the coordinates they weigh:
// sample j's values of B(0 .. terms - 1) start at rows[j * terms], and xs,
// ys hold the points' coordinates as doubles (32-bit integers, so exact).
struct SampleRows {
    const double* rows;
    std::int32_t terms;
    const double* xs;
    const double* ys;
};

// Carries the running sums x[s], y[s] of the samples first + s, for s = 0 ..
// count - 1, on over the terms from .. to - 1. None of the sums can fail:
// each is bounded by the coordinates (see the kernel).
void ChainTerms(const SampleRows& samples, int first, int count, std::int32_t from, std::int32_t to,
                double* x, double* y);
