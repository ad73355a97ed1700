#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Canvas.h"

// Records, through the canvas's listener hook, what the handlers have drawn
// since the drawing area was last cleared, and gives it as an SVG picture of
// the raster's size. Erasing strokes stay in: they are part of the picture.
// Segments of one color that join end to start become one polyline, cut
// where the strokes that show the canvas's pixels need another lean or
// width (figure/SvgPath.h).
class SvgRecorder : public CanvasListener {
public:
    // Listens to `canvas` until destroyed.
    explicit SvgRecorder(TCanvas& canvas);
    ~SvgRecorder() override;
    SvgRecorder(const SvgRecorder&) = delete;
    SvgRecorder& operator=(const SvgRecorder&) = delete;

    void OnLineTo(std::int32_t x, std::int32_t y) override;
    void OnPolyline(const TPoint* points, int count) override;
    void OnEllipse(const TRect& box) override;
    void OnFillRect(const TRect& rect) override;

    // The picture at the canvas's current size, drawn with crisp edges so
    // that rendered one to one it shows the raster's pixels.
    std::string Svg() const;

private:
    struct Shape {
        enum Kind { Path, Ellipse, Fill } kind;
        TColor pen;
        TColor brush;
        std::vector<TPoint> points; // Path: the polyline; Ellipse, Fill: two corners
    };

    void AddPath(const TPoint* points, int count);
    void Add(Shape shape);

    TCanvas& canvas_;
    std::vector<Shape> shapes_; // a shape painted over by a later one keeps no points
    std::unordered_map<std::size_t, std::size_t> latestOfGeometry_; // hash -> index
};
