#pragma once

#include <cstddef>
#include <vector>

#include "output/DrawingSink.h"
#include "platform/Canvas.h"

// What the handlers have drawn since the drawing area was last cleared, as
// shapes that every vector writer reads through Feed(). It listens to the
// canvas: each shape keeps the canvas's colors at its call, and each vertex
// its pixel and what the rounding to it dropped, so that the vector figure
// sets it where the real position lies.
class DrawingRecord : public CanvasListener {
public:
    // Listens to `canvas` until destroyed.
    explicit DrawingRecord(TCanvas& canvas);
    ~DrawingRecord() override;
    DrawingRecord(const DrawingRecord&) = delete;
    DrawingRecord& operator=(const DrawingRecord&) = delete;

    bool WantsFractions() const override { return true; }
    void OnMoveTo(TPoint to, PixelFraction dropped) override;
    void OnLinesTo(TPoint from, PixelFraction fromDropped, const TPoint* points,
                   const PixelFraction* dropped, int count) override;
    void OnPolyline(const TPoint* points, int count) override;
    void OnEllipse(const TRect& box) override;
    void OnFillRect(const TRect& rect) override;

    // Feeds the figure at the canvas's current size to `sink`.
    void Feed(DrawingSink& sink) const;

    // The memory the record holds, in bytes.
    std::size_t MemoryBytes() const;

private:
    struct Vertex {
        TPoint pixel;
        PixelFraction dropped;
    };
    struct Shape {
        enum Kind { Path, Ellipse, Fill } kind;
        TColor pen;
        TColor brush;
        std::vector<Vertex> vertices; // Path: the polyline; Ellipse, Fill: two corners
    };

    void AddPath(std::vector<Vertex> vertices);

    TCanvas& canvas_;
    std::vector<Shape> shapes_;
};
