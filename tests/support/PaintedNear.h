// Where the shapes of a vector figure paint, pixel by pixel, as the drawing
// record feeds them.
#pragma once

#include <map>
#include <vector>

#include "output/DrawingSink.h"

// For each color, the raster's pixels that lie within one pixel of what a
// shape of that color paints: a pixel lies within one pixel of a painted
// area when its centre does, that is, when its centre is at most 1 away
// from some point of the area. A stroke paints the band of half a pixel
// either side of its line, so a pixel's centre within 1.5 of a polyline or
// of an ellipse's outline counts; a fill paints its area, so a centre within
// 1 of the filled rectangle or ellipse counts.
class PaintedNear : public DrawingSink {
public:
    void Begin(int width, int height) override;
    void Polyline(TColor pen, std::span<const FigurePoint> points) override;
    void Ellipse(FigurePoint centre, double radiusX, double radiusY, TColor pen,
                 TColor brush) override;
    void Fill(FigurePoint topLeft, FigurePoint bottomRight, TColor brush) override;
    void End() override {}

    // Whether pixel (x, y) lies within one pixel of a shape of `color`.
    bool Near(int x, int y, TColor color) const;

private:
    std::vector<bool>& Pixels(TColor color);
    // Marks the pixels whose centres lie within `reach` of the segment a-b.
    void MarkAround(FigurePoint a, FigurePoint b, double reach, std::vector<bool>& pixels);

    int width_ = 0;
    int height_ = 0;
    std::map<TColor, std::vector<bool>> near_;
};
