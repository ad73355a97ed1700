// The arithmetic limit of a curve sum on this machine: the least an exact
// term can cost. Each term is one extended multiply of a basis value by a
// coordinate, one extended add of the running sum and one rounding to
// double, with 16 sums in flight so that no chain waits on another. The
// drag moves are compared against 4004 * N of these terms.
#include <benchmark/benchmark.h>

#include <array>

#include "platform/Arithmetic.h"

namespace {

constexpr int SumsInFlight = 16;
constexpr int TermsPerSum = 128;

void BM_TermLimit(benchmark::State& state) {
    std::array<double, SumsInFlight * TermsPerSum> basis;
    std::array<double, TermsPerSum> coordinates;
    for (int k = 0; k < TermsPerSum; ++k) {
        coordinates[k] = 100 + 3 * k;
        for (int s = 0; s < SumsInFlight; ++s) {
            basis[k * SumsInFlight + s] = 1.0 / (1 + k + s);
        }
    }
    for (auto _ : state) {
        std::array<double, SumsInFlight> sums{};
        for (int k = 0; k < TermsPerSum; ++k) {
            const Extended coordinate = coordinates[k];
            const double* row = &basis[k * SumsInFlight];
#pragma GCC unroll 16
            for (int s = 0; s < SumsInFlight; ++s) {
                sums[s] = static_cast<double>(static_cast<Extended>(row[s]) * coordinate + sums[s]);
            }
        }
        benchmark::DoNotOptimize(sums);
    }
    state.SetItemsProcessed(state.iterations() * SumsInFlight * TermsPerSum);
}

} // namespace

BENCHMARK(BM_TermLimit);
