#pragma once

#include <span>

#include "platform/Colors.h"

// A place in a vector figure, in pixels of the drawing area: x to the
// right, y downwards, pixel (x, y) covering [x, x + 1) x [y, y + 1), so that
// its centre is (x + 0.5, y + 0.5).
struct FigurePoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const FigurePoint&, const FigurePoint&) = default;
};

// What a writer of a vector figure implements. DrawingRecord::Feed() calls
// it with the figure: Begin(), then the shapes in the order they were
// drawn, each painted over those before it, then End(). A writer knows
// nothing of the canvas, the record or any other writer.
class DrawingSink {
public:
    virtual ~DrawingSink() = default;

    // The drawing area's size in pixels, one unit each; it starts white.
    virtual void Begin(int width, int height) = 0;

    // An open polyline of two points or more, stroked one pixel wide in
    // `pen`, with round joins and caps.
    virtual void Polyline(TColor pen, std::span<const FigurePoint> points) = 0;

    // An ellipse filled in `brush` and outlined one pixel wide in `pen`; the
    // point marks are circles of radius 1.5.
    virtual void Ellipse(FigurePoint centre, double radiusX, double radiusY, TColor pen,
                         TColor brush) = 0;

    // The rectangle from `topLeft` to `bottomRight` filled in `brush`, with
    // no outline.
    virtual void Fill(FigurePoint topLeft, FigurePoint bottomRight, TColor brush) = 0;

    virtual void End() = 0;
};
