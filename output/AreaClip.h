#pragma once

#include <vector>

#include "output/DrawingSink.h"

// Passes a figure on to another sink with every polyline cut to the drawing
// area and a margin around it. A stroke out there shows nothing, and the
// canvas takes vertices anywhere in the 32-bit range, far past what the
// fixed-point paths of renderers such as cairo hold. The margin keeps the
// cut ends, round caps included, off the drawing area.
class AreaClip : public DrawingSink {
public:
    explicit AreaClip(DrawingSink& next) : next_(next) {}

    static constexpr double Margin = 2;

    void Begin(int width, int height) override;
    void Polyline(TColor pen, std::span<const FigurePoint> points) override;
    void Ellipse(FigurePoint centre, double radiusX, double radiusY, TColor pen,
                 TColor brush) override {
        next_.Ellipse(centre, radiusX, radiusY, pen, brush);
    }
    void Fill(FigurePoint topLeft, FigurePoint bottomRight, TColor brush) override {
        next_.Fill(topLeft, bottomRight, brush);
    }
    void End() override { next_.End(); }

private:
    // The part from t0 to t1 of the segment from `a` to `b` that lies in the
    // box; false when none does.
    bool Clip(FigurePoint a, FigurePoint b, double& t0, double& t1) const;
    void Flush(TColor pen);

    DrawingSink& next_;
    FigurePoint boxTopLeft_;
    FigurePoint boxBottomRight_;
    std::vector<FigurePoint> piece_;
};
