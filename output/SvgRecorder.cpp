#include "output/SvgRecorder.h"

#include <algorithm>
#include <utility>

#include "output/Base64.h"
#include "output/PngEncoder.h"
#include "output/SvgAttributes.h"
#include "output/SvgPath.h"

namespace {

std::size_t GeometryHash(int kind, const std::vector<TPoint>& points) {
    std::size_t hash = std::hash<int>()(kind);
    for (const TPoint& point : points) {
        const std::uint64_t both = (std::uint64_t{static_cast<std::uint32_t>(point.X)} << 32) |
                                   static_cast<std::uint32_t>(point.Y);
        hash = hash * 1099511628211u ^ std::hash<std::uint64_t>()(both);
    }
    return hash;
}

TRect Intersection(const TRect& a, const TRect& b) {
    return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom)};
}

} // namespace

SvgRecorder::SvgRecorder(TCanvas& canvas) : canvas_(canvas) {
    canvas_.SetListener(this);
}

SvgRecorder::~SvgRecorder() {
    canvas_.SetListener(nullptr);
}

// The last shape is complete once another begins. A shape of the same
// kind and points paints every pixel of an earlier one, whatever the
// colors, so the earlier one no longer shows, on the canvas or in the
// picture, and is dropped: a drag paints each curve red, then again in
// white to erase it, and only the white one stays.
void SvgRecorder::Add(Shape shape) {
    if (points_ > FoldAfterPoints) {
        Fold();
    }
    if (!shapes_.empty()) {
        const std::size_t last = shapes_.size() - 1;
        const Shape& completed = shapes_[last];
        const auto [place, first] =
            latestOfGeometry_.try_emplace(GeometryHash(completed.kind, completed.points), last);
        if (!first) {
            Shape& earlier = shapes_[place->second];
            if (earlier.kind == completed.kind && earlier.points == completed.points) {
                points_ -= earlier.points.size();
                earlier.points = {};
            }
            place->second = last;
        }
    }
    points_ += shape.points.size();
    shapes_.push_back(std::move(shape));
}

// A path grows while the recording is within its bound; past it the next
// segment begins a shape, and so the fold.
void SvgRecorder::AddPath(std::vector<TPoint> points) {
    Shape* last = shapes_.empty() ? nullptr : &shapes_.back();
    if (last && last->kind == Shape::Path && last->pen == canvas_.Pen.Color &&
        last->points.back() == points.front() && points_ <= FoldAfterPoints) {
        last->points.insert(last->points.end(), points.begin() + 1, points.end());
        points_ += points.size() - 1;
        return;
    }
    Add(Shape{Shape::Path, canvas_.Pen.Color, canvas_.Brush.Color, std::move(points)});
}

// The canvas tells of each call before it draws it, so the raster holds
// exactly what has been recorded: the picture so far, pixel for pixel.
void SvgRecorder::Fold() {
    image_.reset(); // an empty raster shows nothing, nor would its image
    if (canvas_.Width() > 0 && canvas_.Height() > 0) {
        const RasterPixel* raster = canvas_.Bits();
        image_ =
            Image{{raster, raster + static_cast<std::size_t>(canvas_.Width()) * canvas_.Height()},
                  canvas_.Width(),
                  canvas_.Height()};
    }
    Forget();
}

void SvgRecorder::Forget() {
    shapes_.clear();
    latestOfGeometry_.clear();
    points_ = 0;
}

void SvgRecorder::OnLinesTo(TPoint from, PixelFraction, const TPoint* points, const PixelFraction*,
                            int count) {
    // One path of the run's ends, less those that repeat the one before:
    // a LineTo to the current position draws nothing.
    std::vector<TPoint> ends;
    ends.reserve(static_cast<std::size_t>(count) + 1);
    ends.push_back(from);
    for (int i = 0; i < count; ++i) {
        if (points[i] != ends.back()) {
            ends.push_back(points[i]);
        }
    }
    if (ends.size() >= 2) {
        AddPath(std::move(ends));
    }
}

void SvgRecorder::OnPolyline(const TPoint* points, int count) {
    if (count >= 2) {
        AddPath({points, points + count});
    }
}

void SvgRecorder::OnEllipse(const TRect& box) {
    const TRect raster{0, 0, canvas_.Width(), canvas_.Height()};
    if (box.IsEmpty() || Intersection(box, raster).IsEmpty()) {
        return;
    }
    Add(Shape{Shape::Ellipse,
              canvas_.Pen.Color,
              canvas_.Brush.Color,
              {{box.Left, box.Top}, {box.Right, box.Bottom}}});
}

void SvgRecorder::OnFillRect(const TRect& rect) {
    const TRect raster{0, 0, canvas_.Width(), canvas_.Height()};
    const TRect shown = Intersection(rect, raster);
    if (shown.IsEmpty()) {
        return;
    }
    if (shown == raster) {
        image_.reset(); // the drawing area is cleared: nothing before shows
        Forget();
    }
    Add(Shape{Shape::Fill,
              canvas_.Pen.Color,
              canvas_.Brush.Color,
              {{shown.Left, shown.Top}, {shown.Right, shown.Bottom}}});
}

std::string SvgRecorder::Svg() const {
    const int width = canvas_.Width();
    const int height = canvas_.Height();
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
                      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
                      "\" shape-rendering=\"crispEdges\" fill=\"none\" stroke-width=\"1\" "
                      "stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
                      "<rect width=\"" +
                      w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
    if (image_) {
        // At its own size, cut like the raster if that shrank since; its
        // pixels stay square when the picture is scaled.
        svg += "<image width=\"" + std::to_string(image_->width) + "\" height=\"" +
               std::to_string(image_->height) +
               "\" image-rendering=\"optimizeSpeed\" style=\"image-rendering:pixelated\" "
               "xlink:href=\"data:image/png;base64," +
               Base64(EncodePng(image_->pixels.data(), image_->width, image_->height)) + "\"/>\n";
    }
    for (const Shape& shape : shapes_) {
        if (shape.points.empty()) {
            continue; // painted over
        }
        const TPoint& a = shape.points.front();
        const TPoint& b = shape.points.back();
        switch (shape.kind) {
        case Shape::Path:
            WriteSvgPath(svg, shape.pen, shape.points, width, height);
            break;
        case Shape::Ellipse: {
            // Stroked one pixel wide, half a pixel inside the box: the outline is the ring of
            // pixels along its edge, the fill what it encloses.
            const double left = a.X, top = a.Y, right = b.X, bottom = b.Y;
            svg += "<ellipse cx=\"" + SvgNumber((left + right) / 2) + "\" cy=\"" +
                   SvgNumber((top + bottom) / 2) + "\" rx=\"" + SvgNumber((right - left - 1) / 2) +
                   "\" ry=\"" + SvgNumber((bottom - top - 1) / 2) + "\" fill=\"" +
                   SvgColor(shape.brush) + "\" stroke=\"" + SvgColor(shape.pen) + "\"/>\n";
            break;
        }
        case Shape::Fill:
            svg += "<rect x=\"" + std::to_string(a.X) + "\" y=\"" + std::to_string(a.Y) +
                   "\" width=\"" + std::to_string(b.X - a.X) + "\" height=\"" +
                   std::to_string(b.Y - a.Y) + "\" fill=\"" + SvgColor(shape.brush) +
                   "\" stroke=\"none\"/>\n";
            break;
        }
    }
    return svg + "</svg>\n";
}
