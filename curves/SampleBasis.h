#pragma once

#include <cstdint>

#include "model/ControlPointTable.h"
#include "platform/Arithmetic.h"

// The Bernstein values at one parameter t that a figure's formula asks
// for: those of degree n - 1 ("lower"), of degree n ("full") and t^n.

// As the plain formulas read: one Bernstein() call, or one Power() call,
// each time a value is asked for. The reference that the fast path is held
// against.
struct ReferenceBasis {
    std::int32_t n;
    double t;
    double Lower(std::int32_t i) const;
    double Full(std::int32_t i) const;
    Extended PowerOfT() const;
};

// The same values computed once, as whole rows from the powers of t and of
// 1 - t, bit for bit as Bernstein() gives them, for n up to the number of
// points. The full row is only formed
// where a formula uses it (`needsFull`), so that it raises no error the
// formula would not.
class SharedBasis {
public:
    SharedBasis(std::int32_t n, double t, bool needsFull);
    double Lower(std::int32_t i) const { return lower_[i]; }
    double Full(std::int32_t i) const { return full_[i]; }
    // t^n is among the powers already formed, by the same products.
    Extended PowerOfT() const;

private:
    // n is at most the number of points, so the powers and the full row
    // have up to MaxControlPoints + 1 entries.
    static constexpr int Entries = MaxControlPoints + 1;
    std::int32_t n_;
    double t_;
    Extended powersOfT_[Entries];
    Extended powersOfRest_[Entries];
    double lower_[Entries];
    double full_[Entries];
};
