#include "platform/Arithmetic.h"

#include <cmath>

#include "platform/Errors.h"

double ToDouble(Extended value) {
    const double stored = static_cast<double>(value);
    if (std::isinf(stored) && !std::isinf(value)) {
        throw EOverflow();
    }
    return stored;
}

std::int32_t RoundToPixel(Extended value) {
    // Both bounds are powers of two, exact in the extended format.
    constexpr Extended lowest = -9223372036854775808.0L;
    constexpr Extended beyondHighest = 9223372036854775808.0L;
    const Extended rounded = std::nearbyint(value); // default mode: nearest, ties to even
    if (!(rounded >= lowest && rounded < beyondHighest)) {
        throw EInvalidOp();
    }
    const auto wide = static_cast<std::int64_t>(rounded);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
}

Extended Divide(Extended numerator, Extended denominator) {
    if (denominator == 0) {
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

Extended PowerOfWhole(Extended base, std::uint32_t exponent) {
    Extended result = 1;
    Extended square = base;
    while (exponent != 0) {
        if (exponent & 1u) {
            result = result * square;
        }
        exponent >>= 1;
        if (exponent != 0) {
            square = square * square;
        }
    }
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
        const auto magnitude = static_cast<std::uint32_t>(std::fabs(exponent));
        const Extended result = PowerOfWhole(base, magnitude);
        return exponent < 0 ? Divide(1, result) : result;
    }
    if (base < 0 || std::isnan(base) || std::isnan(exponent)) {
        throw EInvalidOp();
    }
    return std::exp(exponent * std::log(base));
}
