/*
 * Fills arrays of Bernstein values by computing the binomials and powers once and combining them
 * for each term. BernsteinRow passes PowersOf for t and for 1 - t into BernsteinRowFromPowers, and
 * BinomialRow reads through to CurveCache.
 */
#include "curves/BasisRows.h"

#include <cassert>

#include "curves/FastPathCache.h"
#include "model/ControlPointTable.h"

const std::vector<double>& BinomialRow(std::int32_t degree) {
    return CurveCache.BinomialRow(degree);
}

void PowersOf(Extended base, std::int32_t highest, Extended* powers) {
    if (highest < 0) {
        return;
    }
    powers[0] = 1;
    Extended square = base; // the h-th running square, base^(2^h)
    std::int32_t bit = 1;   // 2^h
    for (std::int32_t i = 1; i <= highest; ++i) {
        // When i reaches twice bit, the next square is taken. At i = 4, square becomes base^4 and
        // bit becomes 4; then i = 5..7 are powers[1..3] times base^4.
        if (i == bit * 2) {
            square = square * square;
            bit *= 2;
        }
        // For i = 2^h this is 1 * square, exact, as Power() starts from 1.
        powers[i] = powers[i - bit] * square;
    }
}

void BernsteinRowFromPowers(std::int32_t degree, const Extended* powersOfT,
                            const Extended* powersOfRest, double* row) {
    if (degree < 0) {
        return;
    }
    const std::vector<double>& binomials = BinomialRow(degree);
    for (std::int32_t k = 0; k <= degree; ++k) {
        const Extended v = static_cast<Extended>(binomials[k]) * powersOfT[k];
        row[k] = ToDouble(v * powersOfRest[degree - k]);
    }
}

void BernsteinRow(std::int32_t degree, double t, double* row) {
    if (degree < 0) {
        return;
    }
    assert(degree < MaxControlPoints);
    // The stack arrays hold degree + 1 entries, which is why degree must stay below
    // MaxControlPoints.
    Extended powersOfT[MaxControlPoints];
    Extended powersOfRest[MaxControlPoints];
    PowersOf(t, degree, powersOfT);
    // 1 - t is formed in extended precision, as Bernstein() forms it, so the powers match bit for
    // bit.
    PowersOf(1.0L - static_cast<Extended>(t), degree, powersOfRest);
    BernsteinRowFromPowers(degree, powersOfT, powersOfRest, row);
}
