#include "output/DrawingRecord.h"

#include <algorithm>
#include <utility>

namespace {

TRect Intersection(const TRect& a, const TRect& b) {
    return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom)};
}

} // namespace

DrawingRecord::DrawingRecord(TCanvas& canvas) : canvas_(canvas) {
    canvas_.SetListener(this);
}

DrawingRecord::~DrawingRecord() {
    canvas_.SetListener(nullptr);
}

void DrawingRecord::OnMoveTo(TPoint, PixelFraction) {}

// A path goes on while the next run starts where it ends, in its color.
void DrawingRecord::AddPath(std::vector<Vertex> vertices) {
    Shape* last = shapes_.empty() ? nullptr : &shapes_.back();
    if (last && last->kind == Shape::Path && last->pen == canvas_.Pen.Color &&
        last->vertices.back().pixel == vertices.front().pixel &&
        last->vertices.back().dropped == vertices.front().dropped) {
        last->vertices.insert(last->vertices.end(), vertices.begin() + 1, vertices.end());
        return;
    }
    shapes_.push_back(
        Shape{Shape::Path, canvas_.Pen.Color, canvas_.Brush.Color, std::move(vertices)});
}

void DrawingRecord::OnLinesTo(TPoint from, PixelFraction fromDropped, const TPoint* points,
                              const PixelFraction* dropped, int count) {
    // A LineTo to the current position draws nothing.
    std::vector<Vertex> vertices{{from, fromDropped}};
    for (int i = 0; i < count; ++i) {
        if (points[i] != vertices.back().pixel) {
            vertices.push_back({points[i], dropped ? dropped[i] : PixelFraction{}});
        }
    }
    if (vertices.size() >= 2) {
        AddPath(std::move(vertices));
    }
}

void DrawingRecord::OnPolyline(const TPoint* points, int count) {
    std::vector<Vertex> vertices;
    for (int i = 0; i < count; ++i) {
        if (vertices.empty() || points[i] != vertices.back().pixel) {
            vertices.push_back({points[i], {}});
        }
    }
    if (vertices.size() >= 2) {
        AddPath(std::move(vertices));
    }
}

void DrawingRecord::OnEllipse(const TRect& box) {
    const TRect raster{0, 0, canvas_.Width(), canvas_.Height()};
    if (box.IsEmpty() || Intersection(box, raster).IsEmpty()) {
        return;
    }
    shapes_.push_back(Shape{Shape::Ellipse,
                            canvas_.Pen.Color,
                            canvas_.Brush.Color,
                            {{{box.Left, box.Top}, {}}, {{box.Right, box.Bottom}, {}}}});
}

void DrawingRecord::OnFillRect(const TRect& rect) {
    const TRect raster{0, 0, canvas_.Width(), canvas_.Height()};
    const TRect shown = Intersection(rect, raster);
    if (shown.IsEmpty()) {
        return;
    }
    if (shown == raster) {
        shapes_.clear(); // the drawing area is cleared: nothing before shows
    }
    shapes_.push_back(Shape{Shape::Fill,
                            canvas_.Pen.Color,
                            canvas_.Brush.Color,
                            {{{shown.Left, shown.Top}, {}}, {{shown.Right, shown.Bottom}, {}}}});
}

void DrawingRecord::Feed(DrawingSink& sink) const {
    sink.Begin(canvas_.Width(), canvas_.Height());
    std::vector<FigurePoint> points;
    for (const Shape& shape : shapes_) {
        const TPoint a = shape.vertices.front().pixel;
        const TPoint b = shape.vertices.back().pixel;
        switch (shape.kind) {
        case Shape::Path:
            points.clear();
            for (const Vertex& vertex : shape.vertices) {
                // The real position: the pixel's centre moved by what the rounding dropped.
                points.push_back({vertex.pixel.X + 0.5 + vertex.dropped.X,
                                  vertex.pixel.Y + 0.5 + vertex.dropped.Y});
            }
            sink.Polyline(shape.pen, points);
            break;
        case Shape::Ellipse:
            // The outline is the ring of pixels along the box's edge: a stroke one pixel wide
            // half a pixel inside it.
            sink.Ellipse({(double{a.X} + b.X) / 2, (double{a.Y} + b.Y) / 2},
                         (double{b.X} - a.X - 1) / 2, (double{b.Y} - a.Y - 1) / 2, shape.pen,
                         shape.brush);
            break;
        case Shape::Fill:
            sink.Fill({double{a.X}, double{a.Y}}, {double{b.X}, double{b.Y}}, shape.brush);
            break;
        }
    }
    sink.End();
}

std::size_t DrawingRecord::MemoryBytes() const {
    std::size_t bytes = shapes_.capacity() * sizeof(Shape);
    for (const Shape& shape : shapes_) {
        bytes += shape.vertices.capacity() * sizeof(Vertex);
    }
    return bytes;
}
