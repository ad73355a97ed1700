#include "curves/TraceParameters.h"

#include <cassert>

#include "platform/Arithmetic.h"

namespace {

std::array<double, TraceSampleCount> ComputeTraceParameters() {
    std::array<double, TraceSampleCount> parameters{};
    const double step = 0.001;
    double t = 0.0;
    int count = 0;
    parameters[count++] = t;
    while (1.0L - static_cast<Extended>(step) > t) {
        t = ToDouble(static_cast<Extended>(t) + step);
        parameters[count++] = t;
    }
    parameters[count++] = 1.0;
    assert(count == TraceSampleCount);
    return parameters;
}

} // namespace

const std::array<double, TraceSampleCount>& TraceParameters() {
    static const std::array<double, TraceSampleCount> parameters = ComputeTraceParameters();
    return parameters;
}
