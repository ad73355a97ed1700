/*
 * Gives a single Bernstein value B(i, n, t) from factorials and powers, rounding at fixed points
 * that the bulk routines in BasisRows reproduce.
 */
#include "curves/Bernstein.h"

#include "platform/Arithmetic.h"

double Factorial(std::int32_t n) {
    double f = 1.0;
    for (std::int32_t k = 1; k <= n; ++k) {
        f = ToDouble(static_cast<Extended>(k) * f); // stored as a double after every step
    }
    return f;
}

double Binomial(std::int32_t i, std::int32_t n) {
    const double a = Factorial(i);
    // The denominator stays extended, so the division rounds to double only once.
    const Extended p = static_cast<Extended>(Factorial(n - i)) * a; // kept extended
    return ToDouble(Divide(Factorial(n), p));
}

double Bernstein(std::int32_t i, std::int32_t n, double t) {
    const Extended u = Power(t, i);
    const Extended v = static_cast<Extended>(Binomial(i, n)) * u;
    const Extended w = Power(1.0L - static_cast<Extended>(t), n - i);
    return ToDouble(v * w);
}
