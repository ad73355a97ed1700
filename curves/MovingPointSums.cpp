#include "curves/MovingPointSums.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <emmintrin.h>

#include "curves/TermChain.h"
#include "platform/Arithmetic.h"

// Why the estimate decides the pixel.
//
// Let u = 2^-64 and v = 2^-53 be the unit roundoffs of extended and double,
// m the degree, i the moved point, C the largest |coordinate| of the axis
// over the span. The Bernstein values are at least 0 and, checked when the
// sums are prepared, add up to at most 1.5 in every row; so every partial
// sum, product and stored S of the chain, and every value the estimate
// forms, is at most 2C in magnitude (the rounding errors below add less than
// 2^-40 C).
//
// One step of the chain, S' = double(ext(ext(B c) + S)), differs from the
// exact S + B c by at most u 2C (product) + u 2C (sum) + v 2C (store), that
// is 2(v + 2u) C < 2.01 v C. The steps from i to m, m - i + 1 of them, make
// the chain's last S differ from P + sum(B c over i .. m), with P the kept
// prefix (exactly the chain's S before step i), by less than
// 2.01 (m - i + 1) v C.
//
// The estimate is formed in doubles, so that it runs on vector registers,
// x and y side by side: e = double(double(B_i c_i) + F), with F =
// double(P + T) kept with the sample and T the sum over i + 1 .. m formed in
// extended ((m - i) products and sums, each off by at most u 2C, together
// less than (m - i) v C / 256) and stored as a double (v 2C). The roundings
// of F and of e add at most 3 v 2C. So S and e differ by less than
// 2.01 (m - i + 1) v C + (m - i) v C / 256 + 8 v C
// < 2.02 (m - i + 5) v C < Bound = (m - i + 5) C 2^-51.
//
// When e lies within 0.5 - Bound of its nearest integer r, S does too: S
// rounds to r, ties never arise, and the pixel is r (wrapped to 32 bits as
// RoundToPixel() does). |e - r| is exact (Sterbenz), and so is 0.5 - Bound:
// C is a whole coordinate and m - i + 5 a count below 2^8, so Bound is a
// whole multiple of 2^-51 below 2^-12, and 0.5 - Bound, like 2^-25 - Bound
// below, a whole multiple of 2^-51 less than 1 in magnitude, which a double
// holds. The strict test never admits a sample in doubt.
//
// What the rounding dropped, S - r, is kept on the grid of 2^-24 of a pixel
// (DroppedFraction()): the multiple d of 2^-24 nearest to it. The estimate's
// e - r is exact, and so is its distance to its own nearest multiple d' of
// 2^-24 (Sterbenz). When that distance is below 2^-25 - Bound, S - r lies
// strictly within 2^-25 of d' too, so d = d'; and when moreover |d'| < 0.5,
// then |S - r| <= 0.5 - 2^-24 + 2^-25 < 0.5, so S rounds to r as well: this
// one test decides both the pixel and the fraction. Otherwise the sample is
// chained exactly.

namespace {

constexpr double BoundPerTerm = 0x1p-51;

// One sample on one SSE2 register, x in the low lane and y in the high one:
// each lane rounds as a lone double operation does. Two samples are weighed
// at a time, so that their pixels and fractions go out in one store each.
using TwoDoubles = double __attribute__((vector_size(16)));
using TwoInts = std::int64_t __attribute__((vector_size(16)));
using FourInt32s = std::int32_t __attribute__((vector_size(16)));
static_assert(sizeof(TPoint) == 2 * sizeof(std::int32_t), "x and y, side by side");
static_assert(sizeof(PixelFraction) == 2 * sizeof(float), "x and y, side by side");

TwoDoubles Load(const double* from) {
    TwoDoubles pair;
    std::memcpy(&pair, from, sizeof pair);
    return pair;
}

TwoDoubles Magnitude(TwoDoubles pair) {
    return std::bit_cast<TwoDoubles>(std::bit_cast<TwoInts>(pair) & INT64_MAX);
}

// Adding 1.5 * 2^52 to |value| < 2^51 leaves no fraction bits: the sum is
// 1.5 * 2^52 + the nearest integer r, and taking the shift away again gives
// r, while the low 32 bits of the sum's bits are r wrapped to 32 bits.
constexpr double RoundingShift = 0x3p51;

// Adding 1.5 * 2^28 to a value of at most 0.5 leaves it on the grid of
// 2^-24: the sum less the shift is the nearest multiple of 2^-24, ties to
// the even one, as DroppedFraction() takes it.
constexpr double GridShift = 0x3p27;

// Per lane, whether a < b: all bits set or none.
TwoDoubles Below(TwoDoubles a, TwoDoubles b) {
    return _mm_cmplt_pd(a, b);
}

// Which lanes of a mask of Below() are set: bit 0 for x, bit 1 for y.
int LanesSet(TwoDoubles mask) {
    return _mm_movemask_pd(mask);
}
constexpr int BothLanes = 0b11;

// The estimate of one sample: its pixel (in the low halves of the lanes'
// bits, x then y), what the roundings dropped (when asked for), and which
// axes the bound makes certain (a mask of Below()). `within` is, per axis,
// how far from the decision's edge the estimate must lie.
struct Rounded {
    TwoDoubles shifted;
    TwoDoubles dropped;
    TwoDoubles certain;
};

template <bool WithDropped> Rounded Round(TwoDoubles estimate, TwoDoubles within) {
    const TwoDoubles shifted = estimate + RoundingShift;
    const TwoDoubles offset = estimate - (shifted - RoundingShift);
    if constexpr (!WithDropped) {
        return {shifted, TwoDoubles{}, Below(Magnitude(offset), within)};
    } else {
        const TwoDoubles dropped = (offset + GridShift) - GridShift;
        const TwoDoubles half = {0.5, 0.5};
        return {shifted, dropped,
                _mm_and_pd(Below(Magnitude(dropped), half),
                           Below(Magnitude(offset - dropped), within))};
    }
}

} // namespace

void MovingPointSums::Prepare(const CurveSpan& span, std::int32_t moved, const double* rows) {
    span_ = span;
    rows_ = rows;
    prepared_ = moved;
    terms_ = std::max(span.Degree + 1, 0);
    for (std::int32_t k = 0; k < terms_; ++k) {
        xs_[k] = ControlPoints[span.FirstSlot + k].X;
        ys_[k] = ControlPoints[span.FirstSlot + k].Y;
    }
    prefixX_.fill(0.0);
    prefixY_.fill(0.0);
    ChainTerms({rows, terms_, xs_, ys_}, 0, TraceSampleCount, 0, moved, prefixX_.data(),
               prefixY_.data());
    Extended largestRowSum = 0;
    Extended smallestBasis = 0;
    for (int j = 0; j < TraceSampleCount; ++j) {
        const double* row = rows + static_cast<std::ptrdiff_t>(j) * terms_;
        Extended x = 0, y = 0, rowSum = 0;
        for (std::int32_t k = 0; k < terms_; ++k) {
            rowSum += row[k];
            smallestBasis = std::min<Extended>(smallestBasis, row[k]);
            if (k > moved) {
                x += row[k] * static_cast<Extended>(xs_[k]);
                y += row[k] * static_cast<Extended>(ys_[k]);
            }
        }
        largestRowSum = std::max(largestRowSum, rowSum);
        const double suffixX = static_cast<double>(x);
        const double suffixY = static_cast<double>(y);
        estimateTerms_[j] = {{row[moved], row[moved]},
                             {prefixX_[j] + suffixX, prefixY_[j] + suffixY}};
    }
    certifiable_ = smallestBasis >= 0 && largestRowSum <= 1.5L;
    fixedMaxX_ = fixedMaxY_ = 0;
    for (std::int32_t k = 0; k < terms_; ++k) {
        if (k != moved) {
            fixedMaxX_ = std::max(fixedMaxX_, std::fabs(xs_[k]));
            fixedMaxY_ = std::max(fixedMaxY_, std::fabs(ys_[k]));
        }
    }
}

template <bool WithDropped>
void MovingPointSums::WeighMoved(const double* rows, TPoint* __restrict pixels,
                                 PixelFraction* __restrict dropped) {
    const std::int32_t moved = prepared_;
    const TwoDoubles coordinates = {xs_[moved], ys_[moved]};
    const double steps = terms_ - moved + 4; // m - i + 5
    // Rows too large for the bound leave every sample in doubt.
    const double boundX =
        certifiable_ ? steps * std::max(fixedMaxX_, std::fabs(xs_[moved])) * BoundPerTerm : 1;
    const double boundY =
        certifiable_ ? steps * std::max(fixedMaxY_, std::fabs(ys_[moved])) * BoundPerTerm : 1;
    const double edge = WithDropped ? 0x1p-25 : 0.5;
    const TwoDoubles within = {edge - boundX, edge - boundY}; // exact: see above
    int doubts = 0;
    // Samples j and j + 1, of which the first `count` are stored.
    const auto weighPair = [&](int j, int count) __attribute__((always_inline)) {
        const auto estimate = [&](const EstimateTerms& terms) {
            return Round<WithDropped>(Load(terms.basis) * coordinates + Load(terms.fixed), within);
        };
        const Rounded first = estimate(estimateTerms_[j]);
        const Rounded second = estimate(estimateTerms_[j + 1]);
        const FourInt32s both =
            __builtin_shufflevector(std::bit_cast<FourInt32s>(first.shifted),
                                    std::bit_cast<FourInt32s>(second.shifted), 0, 2, 4, 6);
        std::memcpy(static_cast<void*>(&pixels[j]), &both, count * sizeof(TPoint));
        if constexpr (WithDropped) {
            // Whole multiples of 2^-24 within +-0.5: exact as floats.
            const __m128 fractions =
                _mm_movelh_ps(_mm_cvtpd_ps(first.dropped), _mm_cvtpd_ps(second.dropped));
            std::memcpy(static_cast<void*>(&dropped[j]), &fractions, count * sizeof(PixelFraction));
        }
        if (LanesSet(_mm_and_pd(first.certain, second.certain)) != BothLanes) [[unlikely]] {
            if (LanesSet(first.certain) != BothLanes) {
                doubtful_[doubts++] = j;
            }
            if (count == 2 && LanesSet(second.certain) != BothLanes) {
                doubtful_[doubts++] = j + 1;
            }
        }
    };
    int j = 0;
    for (; j + 2 <= TraceSampleCount; j += 2) {
        weighPair(j, 2);
    }
    if (j < TraceSampleCount) {
        weighPair(j, 1); // its pair's second sample is the spare entry
    }
    const SampleRows samples{rows, terms_, xs_, ys_};
    for (int doubt = 0; doubt < doubts; ++doubt) {
        j = doubtful_[doubt];
        double chainX = prefixX_[j];
        double chainY = prefixY_[j];
        ChainTerms(samples, j, 1, moved, terms_, &chainX, &chainY);
        pixels[j] = {RoundToPixel(chainX), RoundToPixel(chainY)};
        if constexpr (WithDropped) {
            dropped[j] = {DroppedFraction(chainX), DroppedFraction(chainY)};
        }
    }
    fallbacks_ += doubts;
}

void MovingPointSums::Weigh(const CurveSpan& span, std::int32_t moved, const double* rows,
                            TPoint* pixels, PixelFraction* dropped) {
    if (moved != prepared_ || rows != rows_ || span.Degree != span_.Degree ||
        span.FirstSlot != span_.FirstSlot) {
        Prepare(span, moved, rows);
    }
    xs_[moved] = ControlPoints[span.FirstSlot + moved].X;
    ys_[moved] = ControlPoints[span.FirstSlot + moved].Y;
    if (dropped) {
        WeighMoved<true>(rows, pixels, dropped);
    } else {
        WeighMoved<false>(rows, pixels, nullptr);
    }
}
