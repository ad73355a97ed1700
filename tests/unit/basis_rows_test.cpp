// The bulk Bernstein values agree bit for bit with Bernstein() one at a time,
// for every degree the table can reach, and fail the same way beyond.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "curves/BasisRows.h"
#include "curves/Bernstein.h"
#include "curves/TraceParameters.h"
#include "platform/Errors.h"

namespace {

// Comparing the representations tells -0.0 from 0.0 and accepts equal NaNs, where == would not.
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The parameters the program samples at, and random ones across [0, 1].
std::vector<double> SampledParameters() {
    const auto& trace = TraceParameters();
    const auto& discriminant = DiscriminantParameters();
    std::vector<double> parameters(trace.begin(), trace.end());
    parameters.insert(parameters.end(), discriminant.begin(), discriminant.end());
    // The fixed seed gives the same 1000 parameters on every run, so a failure reproduces.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 1000; ++i) {
        parameters.push_back(unit(random));
    }
    return parameters;
}

TEST(PowersOf, AreTheProductsOfRepeatedSquaring) {
    const Extended bases[] = {0.0L, 1.0L, 0.001L, 0.5000000000000003L, 0.999L, -2.0L, 1.7L};
    for (const Extended base : bases) {
        Extended powers[200];
        // PowersOf fills exponents 0 through 199. Each power must equal Power's result exactly, as
        // an Extended, before any rounding to double.
        PowersOf(base, 199, powers);
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(powers[i], Power(base, i))
                << "base " << static_cast<double>(base) << ", exponent " << i;
        }
    }
}

void ExpectRowMatches(int degree, double t) {
    std::vector<double> row(static_cast<std::size_t>(degree) + 1);
    BernsteinRow(degree, t, row.data());
    // The row holds degree + 1 values. ASSERT stops at the first mismatch, so one bad row does not
    // flood the output.
    for (int k = 0; k <= degree; ++k) {
        ASSERT_TRUE(SameBits(row[k], Bernstein(k, degree, t)))
            << "B(" << k << ", " << degree << ", " << t << "): " << row[k] << " vs "
            << Bernstein(k, degree, t);
    }
}

TEST(BernsteinRow, MatchesBernsteinBitForBitAtEveryDegree) {
    const std::vector<double> parameters = SampledParameters();
    for (int degree = 0; degree <= 170; ++degree) {
        // A rotating choice of 40 parameters per degree: together they
        // cover every sampled parameter.
        for (std::size_t s = 0; s < 40; ++s) {
            // For example, degree 2 with s = 3 takes index (80 + 3) * 7 = 581, reduced modulo the
            // number of parameters.
            const double t =
                parameters[(static_cast<std::size_t>(degree) * 40 + s) * 7 % parameters.size()];
            ExpectRowMatches(degree, t);
        }
    }
}

TEST(BernsteinRow, MatchesBernsteinAtEverySampledParameter) {
    const std::vector<double> parameters = SampledParameters();
    // Degree 170 is the highest whose factorials still fit in a double.
    for (int degree : {1, 2, 3, 6, 30, 170}) {
        for (const double t : parameters) {
            ExpectRowMatches(degree, t);
        }
    }
}

TEST(BernsteinRow, OverflowsFromDegree171AsBernsteinDoes) {
    std::vector<double> row(173);
    for (int degree : {171, 172}) {
        EXPECT_THROW(Bernstein(0, degree, 0.5), EOverflow);
        EXPECT_THROW(BernsteinRow(degree, 0.5, row.data()), EOverflow);
        // Repeating the call checks that the failed first call left nothing behind that would let
        // a second one succeed.
        EXPECT_THROW(BernsteinRow(degree, 0.5, row.data()), EOverflow) << "nothing kept";
    }
}

TEST(BinomialRow, IsEmptyForANegativeDegree) {
    // A negative degree gives an empty row; degree 4 gives the binomial row 1, 4, 6, 4, 1.
    EXPECT_TRUE(BinomialRow(-1).empty());
    EXPECT_EQ(BinomialRow(4), (std::vector<double>{1, 4, 6, 4, 1}));
}

} // namespace
