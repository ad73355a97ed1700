#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The extended type: the x86 80-bit format with a 64-bit significand. Every
// intermediate result of the curve arithmetic is formed in it; values that
// are stored are rounded to double at the steps the callers name.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the curve arithmetic needs the 80-bit extended format");

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseOverflow();

// Stores an extended value as a double, rounding to nearest, ties to even.
// Raises EOverflow when a finite value is beyond the double range.
// Inline: every term of every curve sample goes through here.
inline double ToDouble(Extended value) {
    const double stored = static_cast<double>(value);
    if (std::isinf(stored) && !std::isinf(value)) [[unlikely]] {
        RaiseOverflow();
    }
    return stored;
}

// Rounds to the nearest integer, ties to even, as a signed 64-bit integer,
// and returns its low 32 bits read as a signed 32-bit number (values beyond
// +-2^31 wrap around). Raises EInvalidOp when the rounded value is outside
// the signed 64-bit range or the value is not a number.
inline std::int32_t RoundToPixel(Extended value) {
    // The representable values that round into the range are exactly those
    // from -2^63 to 2^63 - 1: just below 2^63 only 2^63 - 0.5 is left, and
    // it rounds to the even 2^63.
    if (!(value >= -0x1p63L && value <= 0x1p63L - 1)) [[unlikely]] {
        RaiseInvalidOp();
    }
    // The FPU's own store rounds in its default mode, nearest with ties to
    // even, without the library's save and restore of the environment.
    std::int64_t wide;
    asm("fistpll %0" : "=m"(wide) : "t"(value) : "st");
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
}

// What RoundToPixel(value) dropped: value less its nearest integer, within
// +-0.5, rounded to the nearest multiple of 2^-24 (ties to even) and so
// exact as a float. The grid is far finer than any figure shows, and it
// lets the fast path decide the fraction from an estimate that is off by
// less than 2^-40 (curves/MovingPointSums.cpp). Only for values that
// RoundToPixel takes.
inline float DroppedFraction(Extended value) {
    const Extended fraction = value - std::nearbyint(value); // exact
    return static_cast<float>(std::nearbyint(fraction * 0x1p24L) * 0x1p-24L);
}

// The same for a double, in double operations alone, which the fast path
// runs on vector registers: adding 1.5 * 2^52 leaves no fraction bits, so
// the sum less the shift is the nearest integer, ties to even.
inline float DroppedFraction(double value) {
    constexpr double shift = 0x3p51;
    if (!(std::fabs(value) < 0x1p51)) {
        return DroppedFraction(static_cast<Extended>(value));
    }
    const double fraction = value - ((value + shift) - shift); // exact
    const double scaled = fraction * 0x1p24;
    return static_cast<float>(((scaled + shift) - shift) * 0x1p-24);
}

// numerator / denominator in extended precision. A zero denominator raises
// EZeroDivide, or EInvalidOp when the numerator is zero too (0/0).
Extended Divide(Extended numerator, Extended denominator);

// Square root in extended precision; EInvalidOp for a negative argument.
Extended SquareRoot(Extended value);

// Base raised to Exponent, tested in this order:
//   1. Exponent 0 gives exactly 1, whatever the base (0^0 = 1).
//   2. Base 0 with Exponent > 0 gives exactly 0.
//   3. A whole Exponent with |Exponent| <= 2147483647: repeated squaring in
//      extended precision, bits of |Exponent| taken from the lowest upward;
//      a negative Exponent then gives 1 / result (EZeroDivide for base 0).
//   4. Otherwise exp(Exponent * ln Base).
Extended Power(Extended base, Extended exponent);

// Rule 3 of Power for an exponent known to be a whole number >= 0.
Extended PowerOfWhole(Extended base, std::uint32_t exponent);
