/*
 * Implements the checked extended-precision operations. Each one reports a domain error, a
 * division by zero or an overflow by throwing EInvalidOp, EZeroDivide or EOverflow.
 */
#include "platform/Arithmetic.h"

#include <cmath>

#include "platform/Errors.h"

void RaiseInvalidOp() {
    throw EInvalidOp();
}

void RaiseOverflow() {
    throw EOverflow();
}

Extended Divide(Extended numerator, Extended denominator) {
    if (denominator == 0) {
        // A NaN numerator over zero raises EInvalidOp, as 0/0 does.
        if (numerator == 0 || std::isnan(numerator)) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    return numerator / denominator;
}

Extended SquareRoot(Extended value) {
    if (value < 0 || std::isnan(value)) {
        throw EInvalidOp();
    }
    return std::sqrt(value);
}

// Works through the exponent's bits from the lowest. Exponent 5 (binary 101) multiplies in base
// and base^4, giving base^5.
Extended PowerOfWhole(Extended base, std::uint32_t exponent) {
    Extended result = 1;
    Extended square = base;
    while (exponent != 0) {
        if (exponent & 1u) {
            result = result * square;
        }
        exponent >>= 1;
        // The square is skipped once no bits remain, so a square that would never be used cannot
        // overflow.
        if (exponent != 0) {
            square = square * square;
        }
    }
    // An infinite base passes through unchanged. Only a finite base whose power reaches infinity
    // raises an overflow.
    if (std::isinf(result) && !std::isinf(base)) {
        throw EOverflow();
    }
    return result;
}

Extended Power(Extended base, Extended exponent) {
    if (exponent == 0) {
        return 1;
    }
    if (base == 0 && exponent > 0) {
        return 0;
    }
    constexpr Extended largestWhole = 2147483647.0L;
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= largestWhole) {
        // The bound checked above keeps the magnitude within uint32.
        const auto magnitude = static_cast<std::uint32_t>(std::fabs(exponent));
        const Extended result = PowerOfWhole(base, magnitude);
        return exponent < 0 ? Divide(1, result) : result;
    }
    // A NaN exponent fails the whole-number test and ends up here.
    if (base < 0 || std::isnan(base) || std::isnan(exponent)) {
        throw EInvalidOp();
    }
    return std::exp(exponent * std::log(base));
}
