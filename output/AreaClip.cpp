#include "output/AreaClip.h"

namespace {

FigurePoint At(FigurePoint a, FigurePoint b, double t) {
    return {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
}

} // namespace

void AreaClip::Begin(int width, int height) {
    boxTopLeft_ = {-Margin, -Margin};
    boxBottomRight_ = {width + Margin, height + Margin};
    next_.Begin(width, height);
}

// Liang and Barsky's clipping: each edge of the box bounds t from one side.
bool AreaClip::Clip(FigurePoint a, FigurePoint b, double& t0, double& t1) const {
    t0 = 0;
    t1 = 1;
    // The points a + t (b - a) with p t <= q lie on the box's side of one edge.
    const auto within = [&](double p, double q) {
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
    return within(-dx, a.X - boxTopLeft_.X) && within(dx, boxBottomRight_.X - a.X) &&
           within(-dy, a.Y - boxTopLeft_.Y) && within(dy, boxBottomRight_.Y - a.Y);
}

void AreaClip::Polyline(TColor pen, std::span<const FigurePoint> points) {
    piece_.clear();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const FigurePoint a = points[i - 1];
        const FigurePoint b = points[i];
        double t0 = 0;
        double t1 = 1;
        if (!Clip(a, b, t0, t1)) {
            Flush(pen);
            continue;
        }
        if (t0 > 0 || piece_.empty()) { // the segment enters the box: a piece begins
            Flush(pen);
            piece_.push_back(t0 > 0 ? At(a, b, t0) : a);
        }
        piece_.push_back(t1 < 1 ? At(a, b, t1) : b);
        if (t1 < 1) { // it leaves the box
            Flush(pen);
        }
    }
    Flush(pen);
}

// A piece that only touches the box, all in one point, shows nothing.
void AreaClip::Flush(TColor pen) {
    if (piece_.size() > 2 || (piece_.size() == 2 && piece_[0] != piece_[1])) {
        next_.Polyline(pen, piece_);
    }
    piece_.clear();
}
