#include "analysis/LoopsParabola.h"

#include <cstdint>

#include "model/ControlPointTable.h"
#include "platform/Arithmetic.h"

namespace {

// Each difference of 32-bit coordinates is below 2^32 in magnitude, so its
// square fits 64 unsigned bits; the sum is formed in the extended format,
// exact whenever it fits 64 bits, and never wraps.
double Distance(TPoint a, TPoint b) {
    auto square = [](std::int64_t difference) {
        const auto magnitude =
            static_cast<std::uint64_t>(difference < 0 ? -difference : difference);
        return static_cast<Extended>(magnitude * magnitude);
    };
    const Extended sum = square(std::int64_t{a.X} - b.X) + square(std::int64_t{a.Y} - b.Y);
    return ToDouble(SquareRoot(sum));
}

} // namespace

void DrawLoopsParabola(TCanvas& canvas) {
    const TPoint vertex = ControlPoints[1];
    const double d1 = Distance(vertex, ControlPoints[2]);
    const double d2 = Distance(vertex, ControlPoints[3]);
    const bool withDropped = canvas.WantsFractions();
    canvas.MoveTo(vertex.X, vertex.Y);
    for (int i = 0; i <= 200; ++i) {
        const double dy = ToDouble(static_cast<Extended>(i) * d2 / 100);
        const Extended s = static_cast<Extended>(i) / 100;
        const double dx = ToDouble(s * s * -static_cast<Extended>(d1) / 3);
        const std::int32_t x = Wrap32(std::int64_t{vertex.X} + RoundToPixel(dx));
        const std::int32_t y = Wrap32(std::int64_t{vertex.Y} + RoundToPixel(dy));
        // The vertex is whole: the point drops what its offsets' roundings do.
        canvas.LineTo(x, y,
                      withDropped ? PixelFraction{DroppedFraction(dx), DroppedFraction(dy)}
                                  : PixelFraction{});
    }
}
