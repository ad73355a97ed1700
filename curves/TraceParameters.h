#pragma once

#include <array>

// The parameters at which the program samples curves. Both are fixed for the
// whole run and computed once, on first use.

// A trace: 0, then 999 values that grow by repeated addition of the double
// step 0.001 (each sum formed in extended precision and stored as a double)
// while 1 - step, in extended precision, is above the last one, and finally
// exactly 1. The 500th of the accumulated values is 0.5000000000000003, the
// 999th 0.9990000000000008.
constexpr int TraceSampleCount = 1001;

const std::array<double, TraceSampleCount>& TraceParameters();

// The discriminant curve: 0.001, then the same repeated additions of the
// step while the last value is below 0.99 - step in extended precision; the
// sum that reaches it is the last sample (0.9890000000000008).
constexpr int DiscriminantSampleCount = 989;

const std::array<double, DiscriminantSampleCount>& DiscriminantParameters();
