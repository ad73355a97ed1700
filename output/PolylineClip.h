#pragma once

#include <span>
#include <vector>

#include "output/DrawingSink.h"

// Cuts polylines to a box, so that a writer never meets the far points a
// figure may draw to (anywhere in the 32-bit range, which renderers do not
// take): each segment keeps its part inside the box, and a polyline that
// leaves the box goes on as another one where it comes back.
class PolylineClip {
public:
    PolylineClip(FigurePoint low, FigurePoint high) : low_(low), high_(high) {}

    // The parts of `points` inside the box, each of two points or more, in order.
    const std::vector<std::vector<FigurePoint>>& Cut(std::span<const FigurePoint> points);

private:
    FigurePoint low_;
    FigurePoint high_;
    std::vector<std::vector<FigurePoint>> parts_;
};
