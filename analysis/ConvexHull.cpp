#include "analysis/ConvexHull.h"

#include <algorithm>
#include <cassert>

namespace {

// A product of two coordinate differences, each below 2^32 in magnitude, so
// the magnitude fits 64 unsigned bits; the sign is kept apart.
struct SignedProduct {
    bool negative;
    std::uint64_t magnitude;
};

std::uint64_t Magnitude(std::int64_t value) {
    return static_cast<std::uint64_t>(value < 0 ? -value : value);
}

SignedProduct Multiply(std::int64_t a, std::int64_t b) {
    const std::uint64_t magnitude = Magnitude(a) * Magnitude(b);
    return {magnitude != 0 && (a < 0) != (b < 0), magnitude};
}

bool AtLeast(SignedProduct p, SignedProduct q) {
    if (p.negative != q.negative) {
        return q.negative;
    }
    return p.negative ? p.magnitude <= q.magnitude : p.magnitude >= q.magnitude;
}

// T(a, b, c) = (b.x - a.x)(c.y - b.y) - (b.y - a.y)(c.x - b.x) >= 0: the path
// a -> b -> c turns right on the screen or goes straight. Decided without
// forming T, whose value can need 66 bits.
bool TurnsRightOrStraight(TPoint a, TPoint b, TPoint c) {
    const std::int64_t abx = std::int64_t{b.X} - a.X, aby = std::int64_t{b.Y} - a.Y;
    const std::int64_t bcx = std::int64_t{c.X} - b.X, bcy = std::int64_t{c.Y} - b.Y;
    return AtLeast(Multiply(abx, bcy), Multiply(aby, bcx));
}

// One stable insertion pass: each point moves back past the earlier points
// for which mustPass(earlier, point) holds.
template <class MustPass> void InsertionPass(TPoint* points, int count, MustPass mustPass) {
    for (int i = 1; i < count; ++i) {
        const TPoint point = points[i];
        int j = i;
        for (; j > 0 && mustPass(points[j - 1], point); --j) {
            points[j] = points[j - 1];
        }
        points[j] = point;
    }
}

struct Chain {
    TPoint Points[MaxControlPoints];
    int Count = 0;
};

// Seeds the chain with the first two points of the walk without a test, then
// appends each further point and drops the second-to-last point while the
// last three do not turn strictly left. `step` is +1 (bottom chain, walking
// the sorted points from the left) or -1 (top chain, from the right).
void BuildChain(const TPoint* sorted, int count, int step, Chain& chain) {
    const int first = step > 0 ? 0 : count - 1;
    for (int k = 0; k < count; ++k) {
        chain.Points[chain.Count++] = sorted[first + k * step];
        while (chain.Count > 2 &&
               TurnsRightOrStraight(chain.Points[chain.Count - 3], chain.Points[chain.Count - 2],
                                    chain.Points[chain.Count - 1])) {
            chain.Points[chain.Count - 2] = chain.Points[chain.Count - 1];
            --chain.Count;
        }
    }
}

} // namespace

THullOutline ConvexHullOutline(std::span<const TPoint> points) {
    assert(points.size() <= MaxControlPoints);
    THullOutline outline;
    const int count = static_cast<int>(points.size());
    if (count < 2) {
        return outline;
    }
    TPoint sorted[MaxControlPoints];
    std::copy(points.begin(), points.end(), sorted);
    InsertionPass(sorted, count, [](TPoint earlier, TPoint point) { return earlier.X > point.X; });
    InsertionPass(sorted, count, [](TPoint earlier, TPoint point) {
        return earlier.X == point.X && earlier.Y > point.Y;
    });

    Chain bottom, top;
    BuildChain(sorted, count, +1, bottom);
    BuildChain(sorted, count, -1, top);
    TPoint* end = std::copy(bottom.Points, bottom.Points + bottom.Count, outline.Points);
    end = std::copy(top.Points, top.Points + top.Count, end);
    outline.Count = static_cast<int>(end - outline.Points);
    return outline;
}

void DrawConvexHull(TCanvas& canvas) {
    const THullOutline outline = ConvexHullOutline(
        std::span(ControlPoints.Slots, static_cast<std::size_t>(std::max(PointCount, 0))));
    canvas.Pen.Color = clRed;
    if (outline.Count > 0) {
        canvas.Polyline(outline.Points, outline.Count - 1);
    }
    canvas.Pen.Color = clBlack;
}
