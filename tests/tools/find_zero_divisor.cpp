// Searches for tables that the window can reach on which "Discriminant"
// divides by an exactly zero divisor D = B(a, n, t) - B(a, n - 1, t), and
// runs the real command on them to see which error it raises.
//
// The divisor depends on the count and the index alone, not on the points,
// so the search first scans every count N = 2 .. 171 (172 points make the
// factorials overflow first), every index k = 1 .. N - 1 (the last point
// divides by t^n, which never vanishes) and every sample for D == 0. For
// each pair that has such a sample it then fills the table the way the
// window can, a few clicks followed by "Close polygon" copies of point 1,
// and runs DrawDiscriminant() on it: "Floating point division by zero."
// needs a numerator that is not zero there and no earlier sample out of the
// 64-bit range.
//
// Built with the tests: run build/tests/find_zero_divisor.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/Discriminant.h"
#include "curves/BasisRows.h"
#include "curves/TraceParameters.h"
#include "model/ControlPointTable.h"
#include "platform/Arithmetic.h"
#include "platform/Errors.h"
#include "tests/support/CoreFixture.h"

namespace {

using Samples = std::array<double, DiscriminantSampleCount>;

constexpr std::int32_t HighestCount = 171;

struct ZeroDivisor {
    std::int32_t count; // N
    std::int32_t index; // k
    std::size_t sample; // first sample, counted from 1, where D == 0
    double t;
};

// The first sample of every (N, k) at which D is exactly zero.
std::vector<ZeroDivisor> FindZeroDivisors(const Samples& samples) {
    std::vector<ZeroDivisor> found;
    std::vector<double> full(MaxControlPoints + 1);
    std::vector<double> lower(MaxControlPoints + 1);
    for (std::int32_t count = 2; count <= HighestCount; ++count) {
        const std::int32_t n = count - 1;
        std::vector<bool> seen(static_cast<std::size_t>(n), false);
        for (std::size_t j = 0; j < samples.size(); ++j) {
            BernsteinRow(n, samples[j], full.data());
            BernsteinRow(n - 1, samples[j], lower.data());
            for (std::int32_t a = 0; a < n; ++a) {
                if (!seen[a] && full[a] == lower[a]) {
                    seen[a] = true;
                    found.push_back({count, a + 1, j + 1, samples[j]});
                }
            }
        }
    }
    return found;
}

// A table the window can make: the given clicks, then copies of point 1 up
// to `count` points.
void FillByClosing(const std::vector<TPoint>& clicks, std::int32_t count) {
    FillTable(count, [&clicks](int slot) {
        return slot <= static_cast<int>(clicks.size()) ? clicks[slot - 1] : clicks[0];
    });
}

// What the real command raises on the current table, and at which sample.
std::string Outcome(std::int32_t index, const Samples& samples) {
    DiscriminantIndex = index;
    TCanvas canvas(631, 435);
    std::string message = "no error";
    try {
        DrawDiscriminant(canvas);
    } catch (const Exception& error) {
        message = error.Message();
    }
    for (std::size_t j = 0; j < samples.size(); ++j) {
        try {
            CuspX(ControlPoints, index - 1, samples[j]);
            CuspY(ControlPoints, index - 1, samples[j]);
        } catch (const Exception&) {
            return message + " at sample " + std::to_string(j + 1);
        }
    }
    return message;
}

struct Filling {
    const char* name;
    std::vector<TPoint> clicks;
};

} // namespace

int main() {
    const Samples& samples = DiscriminantParameters();
    const std::vector<Filling> fillings{
        {"one click", {{300, 200}}},
        {"two clicks", {{300, 200}, {400, 250}}},
        {"seven clicks", SevenPoints},
    };
    const std::vector<ZeroDivisor> zeros = FindZeroDivisors(samples);
    std::printf("%zu samples; %zu (N, k) pairs with an exactly zero divisor\n", samples.size(),
                zeros.size());
    for (const ZeroDivisor& zero : zeros) {
        std::printf("N %3d  k %3d  first zero at sample %3zu (t = %.17g)\n", zero.count, zero.index,
                    zero.sample, zero.t);
        for (const Filling& filling : fillings) {
            if (static_cast<std::int32_t>(filling.clicks.size()) > zero.count) {
                continue;
            }
            FillByClosing(filling.clicks, zero.count);
            std::printf("    %-13s %s\n", filling.name, Outcome(zero.index, samples).c_str());
        }
    }
}
