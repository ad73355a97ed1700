/*
 * Builds the two fixed parameter tables by repeatedly adding a double step in extended precision,
 * each table computed once through a function-local static.
 */
#include "curves/TraceParameters.h"

#include <cassert>

#include "platform/Arithmetic.h"

namespace {

constexpr double Step = 0.001;

// The next parameter: the sum formed in extended precision, stored as a double.
double Advance(double t) {
    return ToDouble(static_cast<Extended>(t) + Step);
}

std::array<double, TraceSampleCount> ComputeTraceParameters() {
    std::array<double, TraceSampleCount> parameters{};
    double t = 0.0;
    int count = 0;
    parameters[count++] = t;
    // The bound is compared in extended precision. From t = 0 this loop stores 999 values, and the
    // exact 1.0 after it brings the count to the 1001 the assert checks.
    while (1.0L - static_cast<Extended>(Step) > t) {
        t = Advance(t);
        parameters[count++] = t;
    }
    parameters[count++] = 1.0;
    assert(count == TraceSampleCount);
    return parameters;
}

std::array<double, DiscriminantSampleCount> ComputeDiscriminantParameters() {
    std::array<double, DiscriminantSampleCount> parameters{};
    // Formed in extended precision, so the loop bound is never rounded to a double.
    const Extended last = 0.99L - Step;
    double t = Step;
    int count = 0;
    parameters[count++] = t;
    while (t < last) {
        t = Advance(t);
        parameters[count++] = t;
    }
    assert(count == DiscriminantSampleCount);
    return parameters;
}

} // namespace

const std::array<double, TraceSampleCount>& TraceParameters() {
    static const std::array<double, TraceSampleCount> parameters = ComputeTraceParameters();
    return parameters;
}

const std::array<double, DiscriminantSampleCount>& DiscriminantParameters() {
    static const std::array<double, DiscriminantSampleCount> parameters =
        ComputeDiscriminantParameters();
    return parameters;
}
