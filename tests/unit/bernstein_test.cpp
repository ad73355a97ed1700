// The Bernstein basis: factorials with their roundings and overflow, binomial
// coefficients, basis values bit for bit, the power rules the basis leans on,
// the exact end points for every degree a double can hold, and the partition
// of unity.
//
// Values that are not whole numbers were worked out independently in exact
// rational arithmetic, rounding to a 64-bit significand where the basis keeps
// a value extended and to a 53-bit one where it stores a double.
#include <gtest/gtest.h>

#include <cmath>

#include "curves/Bernstein.h"
#include "platform/Arithmetic.h"
#include "platform/Errors.h"

namespace {

TEST(Factorial, ExactUpTo22ThenTheRoundedRunningProduct) {
    struct Case {
        std::int32_t n;
        double value;
    };
    const Case cases[] = {
        {0, 1.0},
        {1, 1.0},
        {6, 720.0},
        {22, 1124000727777607680000.0}, // 22!, exact
        {28, 0x1.ec92dd23d6966p+97},    // one unit below the double nearest 28!
        {170, 0x1.4ab7864418635p+1019}, // the largest that fits
        {-1, 1.0},                      // the empty product: defined, never asked for by a curve
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Factorial(c.n), c.value);
    }
}

TEST(Factorial, OverflowsFrom171On) {
    EXPECT_THROW(Factorial(171), EOverflow);
    EXPECT_THROW(Factorial(199), EOverflow);
    try {
        Factorial(171);
    } catch (const EOverflow& error) {
        EXPECT_EQ(error.Message(), "Floating point overflow.");
    }
}

TEST(Binomial, WholeWhileTheFactorialsAreExactThenTheirRoundedQuotient) {
    struct Case {
        std::int32_t i, n;
        double value;
    };
    const Case cases[] = {
        {0, 0, 1.0},
        {0, 7, 1.0},
        {7, 7, 1.0},
        {2, 4, 6.0},
        {3, 6, 20.0},
        {11, 22, 705432.0},
        {0, 170, 1.0}, // a rounded factorial divided by itself
        {170, 170, 1.0},
        {7, 23, 0x1.ded2800000001p+17},    // 245157 and a little
        {15, 30, 0x1.27dcf9fffffffp+27},   // 155117520 less a little
        {85, 170, 0x1.f49287415714dp+165}, // one unit below the double nearest C(170, 85)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "C(" << c.n << ", " << c.i << ")");
        EXPECT_EQ(Binomial(c.i, c.n), c.value);
    }
}

TEST(Bernstein, ValuesBitForBit) {
    struct Case {
        std::int32_t i, n;
        double t, value;
    };
    const Case cases[] = {
        {0, 0, 0.0, 1.0},
        {0, 0, 0.37, 1.0},
        {0, 0, 1.0, 1.0},
        {1, 2, 0.5, 0.5},
        {2, 6, 0.3, 0x1.4bea0ba1f4b1fp-2},
        {3, 6, 0.1, 0x1.ddc1e7967caecp-7},
        {4, 7, 0.123, 0x1.62223729c3edap-8},
        {10, 30, 0.3, 0x1.21eb19e36b5ccp-3},
        {15, 30, 0.5, 0x1.27dcf9fffffffp-3},
        {19, 29, 0.9,
         0x1.1bb81ede0234ep-12}, // powers by repeated squaring, not correctly rounded ones
        {85, 170, 0.5, 0x1.f49287415714dp-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "B(" << c.i << ", " << c.n << ", " << c.t << ")");
        EXPECT_EQ(Bernstein(c.i, c.n, c.t), c.value);
    }
}

TEST(Bernstein, OverflowsWithTheFactorialsOfItsDegree) {
    EXPECT_NO_THROW(Bernstein(0, 170, 0.5));
    EXPECT_THROW(Bernstein(0, 171, 0.5), EOverflow);
}

TEST(Power, TheFourRulesTheBasisReliesOn) {
    struct Case {
        Extended base, exponent, value;
    };
    const Case cases[] = {
        {0, 0, 1},
        {-3.5L, 0, 1},
        {0, 3, 0},
        {1, 5, 1},
        {-2, 3, -8},
        {0.5L, 170, 0x1p-170L},
        {2, -2, 0.25L},
        {0.3, 7, 0xE552D58FE9ED5E48p-76L}, // 0.3 * 0.3^2 * (0.3^2)^2, each product extended
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<double>(c.base) << " ^ " << static_cast<double>(c.exponent));
        EXPECT_EQ(Power(c.base, c.exponent), c.value);
    }
}

TEST(Bernstein, EndPointsAreExactForEveryDegreeUpTo170) {
    for (std::int32_t n = 0; n <= 170; ++n) {
        SCOPED_TRACE(n);
        for (std::int32_t i = 0; i <= n; ++i) {
            ASSERT_EQ(Bernstein(i, n, 0.0), i == 0 ? 1.0 : 0.0) << "i = " << i << ", t = 0";
            ASSERT_EQ(Bernstein(i, n, 1.0), i == n ? 1.0 : 0.0) << "i = " << i << ", t = 1";
        }
    }
}

TEST(Bernstein, ValuesOfOneDegreeAddUpToOne) {
    const double parameters[] = {0.001, 0.1, 0.25, 0.5, 0.6180339887, 0.999};
    for (const std::int32_t n : {1, 2, 6, 30, 100, 170}) {
        for (const double t : parameters) {
            SCOPED_TRACE(testing::Message() << "n = " << n << ", t = " << t);
            double sum = 0;
            for (std::int32_t i = 0; i <= n; ++i) {
                sum += Bernstein(i, n, t);
            }
            EXPECT_NEAR(sum, 1.0, 1e-12);
        }
    }
}

} // namespace
