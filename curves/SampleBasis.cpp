/*
 * Gives the Bernstein values at one t in two ways: per request through Bernstein() and Power(), or
 * as whole rows formed once from shared powers of t and 1 - t.
 */
#include "curves/SampleBasis.h"

#include <algorithm>

#include "curves/BasisRows.h"
#include "curves/Bernstein.h"

double ReferenceBasis::Lower(std::int32_t i) const {
    return Bernstein(i, n - 1, t);
}

double ReferenceBasis::Full(std::int32_t i) const {
    return Bernstein(i, n, t);
}

Extended ReferenceBasis::PowerOfT() const {
    return Power(t, n);
}

SharedBasis::SharedBasis(std::int32_t n, double t, bool needsFull) : n_(n), t_(t) {
    const std::int32_t highest = std::max(n, 0);
    PowersOf(t, highest, powersOfT_);
    PowersOf(1.0L - static_cast<Extended>(t), highest, powersOfRest_);
    BernsteinRowFromPowers(n - 1, powersOfT_, powersOfRest_, lower_);
    if (needsFull) {
        BernsteinRowFromPowers(n, powersOfT_, powersOfRest_, full_);
    }
}

Extended SharedBasis::PowerOfT() const {
    // A negative n has no entry among the formed powers, so it falls back to Power().
    return n_ >= 0 ? powersOfT_[n_] : Power(t_, n_);
}
