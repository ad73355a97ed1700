#pragma once

#include <cstdint>
#include <vector>

#include "platform/Arithmetic.h"

// Bernstein values in bulk, bit for bit as Bernstein() gives them one at a
// time: the same products in the same order, with the work that Bernstein()
// repeats at every call done once.
//   - The binomial coefficients of a degree come from Binomial() itself and
//     are kept per degree.
//   - The powers x^0 .. x^n of one base are the very products of Power()'s
//     repeated squaring: the bits of i are taken from the lowest upward, so
//     x^i is x^(i - 2^h) times the h-th running square, 2^h the highest bit.
//   - B(k, n, t) is then (C(n, k) * t^k) * (1 - t)^(n - k), as in Bernstein().

// C(n, 0 .. n) for 0 <= n; empty for a negative degree. Raises EOverflow,
// as Binomial() does, from degree 171 on; nothing is kept then.
// The rows are computed once per degree and kept for the whole run (in
// CurveCache, curves/FastPathCache.h), so the returned reference stays
// valid until the program ends.
const std::vector<double>& BinomialRow(std::int32_t degree);

// powers[i] = Power(base, i) for i = 0 .. highest.
void PowersOf(Extended base, std::int32_t highest, Extended* powers);

// row[k] = Bernstein(k, degree, t) for k = 0 .. degree, from the powers of
// t and of 1 - t (formed in extended precision) up to the degree.
void BernsteinRowFromPowers(std::int32_t degree, const Extended* powersOfT,
                            const Extended* powersOfRest, double* row);

// row[k] = Bernstein(k, degree, t) for k = 0 .. degree, for a degree below
// MaxControlPoints (a curve of the table's points has at most that many terms).
void BernsteinRow(std::int32_t degree, double t, double* row);
