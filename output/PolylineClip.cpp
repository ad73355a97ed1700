#include "output/PolylineClip.h"

namespace {

// The part of the segment from a to b inside the box, as the parameters
// t0 <= t1 of a + t (b - a) (Liang and Barsky); false if none.
bool ClipSegment(FigurePoint a, FigurePoint b, FigurePoint low, FigurePoint high, double& t0,
                 double& t1) {
    t0 = 0;
    t1 = 1;
    // Each edge keeps the t with p t <= q.
    const auto edge = [&](double p, double q) {
        if (p == 0) {
            return q >= 0;
        }
        const double t = q / p;
        if (p < 0) {
            if (t > t1) {
                return false;
            }
            t0 = t > t0 ? t : t0;
        } else {
            if (t < t0) {
                return false;
            }
            t1 = t < t1 ? t : t1;
        }
        return true;
    };
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    return edge(-dx, a.X - low.X) && edge(dx, high.X - a.X) && edge(-dy, a.Y - low.Y) &&
           edge(dy, high.Y - a.Y);
}

FigurePoint At(FigurePoint a, FigurePoint b, double t) {
    return t == 0 ? a : t == 1 ? b : FigurePoint{a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
}

} // namespace

const std::vector<std::vector<FigurePoint>>&
PolylineClip::Cut(std::span<const FigurePoint> points) {
    parts_.clear();
    bool open = false; // the last part ends at the current point
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        double t0 = 0, t1 = 1;
        // A segment that only touches the box adds nothing: a part of one
        // point would show as a dot of the round cap.
        if (!ClipSegment(points[i], points[i + 1], low_, high_, t0, t1) || t0 == t1) {
            open = false;
            continue;
        }
        if (!open || t0 > 0) {
            parts_.push_back({At(points[i], points[i + 1], t0)});
        }
        parts_.back().push_back(At(points[i], points[i + 1], t1));
        open = t1 == 1;
    }
    return parts_;
}
