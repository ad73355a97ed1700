#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Canvas.h"

// Records, through the canvas's listener hook, what the handlers have drawn
// since the drawing area was last cleared, and gives it as an SVG picture of
// the raster's size. Erasing strokes stay in: they are part of the picture.
// Segments of one color that join end to start become one polyline, cut
// where the strokes that show the canvas's pixels need another lean or
// width (figure/SvgPath.h). Past a bound the picture so far becomes one
// image of the raster, under the shapes drawn after it.
class SvgRecorder : public CanvasListener {
public:
    // Listens to `canvas` until destroyed.
    explicit SvgRecorder(TCanvas& canvas);
    ~SvgRecorder() override;
    SvgRecorder(const SvgRecorder&) = delete;
    SvgRecorder& operator=(const SvgRecorder&) = delete;

    void OnLinesTo(TPoint from, PixelFraction fromDropped, const TPoint* points,
                   const PixelFraction* dropped, int count) override;
    void OnPolyline(const TPoint* points, int count) override;
    void OnEllipse(const TRect& box) override;
    void OnFillRect(const TRect& rect) override;

    // The picture at the canvas's current size, drawn with crisp edges so
    // that rendered one to one it shows the raster's pixels.
    std::string Svg() const;

    // Past this many recorded points, what has been drawn folds into one
    // image of the raster, and shapes are recorded on top of it. A drag
    // erases its curve in white at every move, up to a thousand points, and
    // the erasing strokes are part of the picture: unfolded, the recording
    // of a long session would grow without end. This many points take 2 MB
    // and write an SVG of a few MB; a fold keeps a copy of the raster, every
    // few hundred moves of a drag, and a save encodes it.
    static constexpr std::size_t FoldAfterPoints = 250000;

private:
    struct Shape {
        enum Kind { Path, Ellipse, Fill } kind;
        TColor pen;
        TColor brush;
        std::vector<TPoint> points; // Path: the polyline; Ellipse, Fill: two corners
    };

    struct Image {
        std::vector<RasterPixel> pixels; // row by row; encoded only when saved
        int width;
        int height;
    };

    void AddPath(std::vector<TPoint> points); // at least two
    void Add(Shape shape);
    void Fold();
    void Forget();

    TCanvas& canvas_;
    std::optional<Image> image_; // the raster at the last fold, under the shapes
    std::vector<Shape> shapes_;  // a shape painted over by a later one keeps no points
    std::unordered_map<std::size_t, std::size_t> latestOfGeometry_; // hash -> index
    std::size_t points_ = 0;                                        // in shapes_
};
