#include "curves/BasisRows.h"

#include <bit>

#include "curves/Bernstein.h"
#include "model/ControlPointTable.h"

const std::vector<double>& BinomialRow(std::int32_t degree) {
    // Degrees beyond the table's reach (a curve of 200 points at most)
    // overflow before they could be kept, so these slots suffice.
    static std::vector<double> rows[MaxControlPoints];
    static const std::vector<double> none;
    if (degree < 0) {
        return none;
    }
    std::vector<double>& row = rows[degree < MaxControlPoints ? degree : MaxControlPoints - 1];
    if (static_cast<std::int32_t>(row.size()) != degree + 1) {
        std::vector<double> computed(static_cast<std::size_t>(degree) + 1);
        for (std::int32_t k = 0; k <= degree; ++k) {
            computed[k] = Binomial(k, degree);
        }
        row = std::move(computed);
    }
    return row;
}

void PowersOf(Extended base, std::int32_t highest, Extended* powers) {
    if (highest < 0) {
        return;
    }
    powers[0] = 1;
    Extended square = base; // the h-th running square, base^(2^h)
    std::int32_t bit = 1;   // 2^h
    for (std::int32_t i = 1; i <= highest; ++i) {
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

void BernsteinRow(std::int32_t degree, double t, double* row, std::vector<Extended>& scratch) {
    if (degree < 0) {
        return;
    }
    const auto count = static_cast<std::size_t>(degree) + 1;
    scratch.resize(2 * count);
    Extended* powersOfT = scratch.data();
    Extended* powersOfRest = scratch.data() + count;
    PowersOf(t, degree, powersOfT);
    PowersOf(1.0L - static_cast<Extended>(t), degree, powersOfRest);
    BernsteinRowFromPowers(degree, powersOfT, powersOfRest, row);
}
