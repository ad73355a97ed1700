#include "curves/CurveTracer.h"

#include "platform/Arithmetic.h"

void TraceCurve(TCanvas& canvas, CurveEvaluator x, CurveEvaluator y) {
    const double step = 0.001;
    double t = 0.0;
    std::int32_t lastX = x(t);
    std::int32_t lastY = y(t);
    canvas.MoveTo(lastX, lastY);
    // t accumulates the step, each sum rounded to a double, and is compared
    // with 1 - step in extended precision: 999 samples, the last 0.999000...08.
    while (1.0L - static_cast<Extended>(step) > t) {
        t = ToDouble(static_cast<Extended>(t) + step);
        const std::int32_t sampleX = x(t);
        const std::int32_t sampleY = y(t);
        if (sampleX != lastX || sampleY != lastY) {
            canvas.LineTo(sampleX, sampleY);
            lastX = sampleX;
            lastY = sampleY;
        }
    }
    const std::int32_t endX = x(1.0);
    const std::int32_t endY = y(1.0);
    canvas.LineTo(endX, endY);
}
