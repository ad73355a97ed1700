#pragma once

#include <cstdint>

// The Bernstein basis, computed afresh at every call with exactly these
// roundings (the curves depend on them bit for bit):
//   Factorial: running product rounded to double after every multiplication.
//   Binomial:  n! / ((n - i)! * i!), the product kept extended, the
//              quotient rounded to double.
//   Bernstein: (C(n, i) * t^i) * (1 - t)^(n - i), all extended, rounded to
//              double at the end; the powers come from Power.
// From 171! on the running product overflows and raises EOverflow.

// n! for n >= 0. A negative n gives 1, the empty product (no caller needs it).
double Factorial(std::int32_t n);

// C(n, i) for 0 <= i <= n.
double Binomial(std::int32_t i, std::int32_t n);

// B(i, n, t) = C(n, i) t^i (1 - t)^(n - i), for 0 <= i <= n and t in [0, 1].
double Bernstein(std::int32_t i, std::int32_t n, double t);
