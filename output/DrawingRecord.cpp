#include "output/DrawingRecord.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "output/PolylineClip.h"
#include "output/ShownSegments.h"

// How the record stays bounded by what shows.
//
// Each call is recorded as it comes. Two things take out what no longer
// shows:
//  - A shape paints every pixel that an earlier shape of the same kind and
//    the same integer geometry paints: the pixel rules depend on nothing
//    else. The earlier one shows nowhere and leaves at once, whatever the
//    colors, and the new one takes its vertices' place instead of copying
//    them again. A drag's erase replays the previous trace in white, and the
//    marks are drawn again at the same boxes, so a drag to and fro stays
//    small by this alone, and its erases cost no copy. A path that grows
//    after it began (LineTo after LineTo) is looked at again once complete,
//    when another shape begins.
//  - When the record has grown to twice what the last compaction kept, and
//    a slack, a compaction keeps just the segments ShownSegments() finds,
//    each path cut into runs of them; its cost is spread over what was
//    added since. The white erases of a drag that goes on to new places
//    leave so, but where they cut a shape that still shows.
//
// The raster's size counts too: pixels that a resize adds come up white,
// whatever was drawn there while they lay outside. They are recorded as a
// white fill of what the resize added, drawn over all before.

namespace {

// What a compaction leaves room for beyond twice what it kept, in vertices:
// a few dozen traces of the curve, so that a long drag compacts every few
// dozen moves.
constexpr std::size_t CompactionSlack = std::size_t{1} << 15;

// How far beyond the drawing area a line of the figure may run: more than
// its round cap, so that the cut never shows.
constexpr double FeedMargin = 2;

// Shapes of different geometry that may share a key; past it the oldest
// lose theirs, at the cost of leaving only at a compaction.
constexpr int SharedKeys = 4;

static_assert(std::has_unique_object_representations_v<TPoint>, "vertices compare as bytes");
static_assert(std::is_trivially_copyable_v<PixelFraction> && std::numeric_limits<float>::is_iec559,
              "fractions copy and clear as bytes");

TRect Intersection(const TRect& a, const TRect& b) {
    return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom)};
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash = (hash ^ value) * 0x9E3779B97F4A7C15u;
    return hash ^ (hash >> 31);
}

std::uint64_t Bits(TPoint point) {
    return (std::uint64_t{static_cast<std::uint32_t>(point.X)} << 32) |
           static_cast<std::uint32_t>(point.Y);
}

// `count` fractions, or none dropped where `dropped` is null.
void CopyFractions(const PixelFraction* dropped, std::size_t count, PixelFraction* to) {
    if (dropped) {
        std::memcpy(to, dropped, count * sizeof(PixelFraction));
    } else {
        std::memset(static_cast<void*>(to), 0, count * sizeof(PixelFraction)); // 0.0f: all bits 0
    }
}

// The real position: the pixel's centre moved by what the rounding dropped.
FigurePoint RealPosition(TPoint pixel, PixelFraction dropped) {
    return {pixel.X + 0.5 + dropped.X, pixel.Y + 0.5 + dropped.Y};
}

} // namespace

DrawingRecord::DrawingRecord(TCanvas& canvas)
    : canvas_(canvas), width_(canvas.Width()), height_(canvas.Height()),
      compactAt_(CompactionSlack) {
    canvas_.SetListener(this);
}

DrawingRecord::~DrawingRecord() {
    canvas_.SetListener(nullptr);
}

DrawingRecord::Saved DrawingRecord::Save() const {
    return {width_, height_, pixels_, dropped_, shapes_, compactAt_, byGeometry_, keyedSize_};
}

void DrawingRecord::Restore(const Saved& saved) {
    width_ = saved.width;
    height_ = saved.height;
    pixels_ = saved.pixels;
    dropped_ = saved.dropped;
    shapes_ = saved.shapes;
    compactAt_ = saved.compactAt;
    byGeometry_ = saved.byGeometry;
    keyedSize_ = saved.keyedSize;
}

void DrawingRecord::OnMoveTo(TPoint, PixelFraction) {}

// A shape weighs as much as two vertices: a shape painted over whole keeps
// its place until the next compaction, though its vertices may serve
// another.
std::size_t DrawingRecord::Load() const {
    return pixels_.size() + 2 * shapes_.size();
}

void DrawingRecord::MakeRoom(std::size_t vertices) {
    if (Load() + vertices > compactAt_) {
        Compact();
    }
}

// The last shape is complete once another begins; if it has grown since it
// was added, its earlier copies are looked for again.
void DrawingRecord::CompleteLast() {
    if (shapes_.empty() || shapes_.back().size == 0 || shapes_.back().size == keyedSize_) {
        return;
    }
    const std::uint32_t index = static_cast<std::uint32_t>(shapes_.size() - 1);
    const Shape& last = shapes_[index];
    const TPoint* v = pixels_.data() + last.first;
    const std::uint64_t key = GeometryKey(last.kind, last.size, v[0], v + 1);
    TakeEarlierCopies(key, last.kind, last.size, v[0], v + 1, index);
    keyedSize_ = last.size;
}

// A new shape whose vertices are `head` and then the `count` of `rest`.
// Should memory run out, the canvas draws nothing of the call, and the
// record is left as if it had not come: the shape's place is had before an
// earlier copy leaves, and it shows nothing until it is complete.
void DrawingRecord::AddShape(Shape::Kind kind, TColor pen, TColor brush, TPoint head,
                             PixelFraction headDropped, const TPoint* rest,
                             const PixelFraction* restDropped, std::size_t count) {
    CompleteLast();
    const std::uint32_t size = static_cast<std::uint32_t>(count + 1);
    const std::uint32_t index = static_cast<std::uint32_t>(shapes_.size());
    shapes_.push_back(Shape{kind, pen, brush, 0, 0});
    const std::uint64_t key = GeometryKey(kind, size, head, rest);
    std::size_t first = TakeEarlierCopies(key, kind, size, head, rest, index);
    if (first == NoCopy) { // none: the vertices go at the end
        first = pixels_.size();
        pixels_.push_back(head);
        pixels_.insert(pixels_.end(), rest, rest + count);
        dropped_.resize(pixels_.size());
    }
    // An earlier copy gives its place: the pixels are the same.
    dropped_[first] = headDropped;
    CopyFractions(restDropped, count, dropped_.data() + first + 1);
    shapes_[index].first = first;
    shapes_[index].size = size;
    keyedSize_ = size;
}

// A path goes on while the next run starts where it ends, in its color.
void DrawingRecord::OnLinesTo(TPoint from, PixelFraction fromDropped, const TPoint* points,
                              const PixelFraction* dropped, int count) {
    if (count <= 0) {
        return;
    }
    const std::size_t more = static_cast<std::size_t>(count);
    MakeRoom(more + 1);
    Shape* last = shapes_.empty() ? nullptr : &shapes_.back();
    if (!last || last->size == 0 || last->kind != Shape::Path || last->pen != canvas_.Pen.Color ||
        pixels_[last->first + last->size - 1] != from ||
        dropped_[last->first + last->size - 1] != fromDropped) {
        AddShape(Shape::Path, canvas_.Pen.Color, canvas_.Brush.Color, from, fromDropped, points,
                 dropped, more);
        return;
    }
    if (last->first + last->size != pixels_.size()) {
        // It took an earlier copy's place: it moves to the end to grow.
        const std::size_t end = pixels_.size();
        pixels_.resize(end + last->size);
        dropped_.resize(end + last->size);
        std::copy_n(pixels_.begin() + last->first, last->size, pixels_.begin() + end);
        std::copy_n(dropped_.begin() + last->first, last->size, dropped_.begin() + end);
        last->first = end;
    }
    pixels_.insert(pixels_.end(), points, points + more);
    dropped_.resize(pixels_.size());
    CopyFractions(dropped, more, dropped_.data() + pixels_.size() - more);
    last->size += static_cast<std::uint32_t>(more);
}

void DrawingRecord::OnPolyline(const TPoint* points, int count) {
    if (count >= 2) {
        OnLinesTo(points[0], {}, points + 1, nullptr, count - 1);
    }
}

void DrawingRecord::OnEllipse(const TRect& corners) {
    // The canvas takes the corners in either order.
    const TRect box{std::min(corners.Left, corners.Right), std::min(corners.Top, corners.Bottom),
                    std::max(corners.Left, corners.Right), std::max(corners.Top, corners.Bottom)};
    if (box.IsEmpty() || box.Right <= 0 || box.Bottom <= 0 || box.Left >= width_ ||
        box.Top >= height_) {
        return;
    }
    MakeRoom(2);
    const TPoint end{box.Right, box.Bottom};
    AddShape(Shape::Ellipse, canvas_.Pen.Color, canvas_.Brush.Color, {box.Left, box.Top}, {}, &end,
             nullptr, 1);
}

void DrawingRecord::OnFillRect(const TRect& rect) {
    const TRect raster{0, 0, width_, height_};
    const TRect shown = Intersection(rect, raster);
    if (shown.IsEmpty()) {
        return;
    }
    if (shown == raster) {
        Clear(); // the drawing area is cleared: nothing before shows
        if (ToRasterPixel(canvas_.Brush.Color) == ToRasterPixel(clWhite)) {
            return;
        }
    }
    MakeRoom(2);
    const TPoint end{shown.Right, shown.Bottom};
    AddShape(Shape::Fill, canvas_.Pen.Color, canvas_.Brush.Color, {shown.Left, shown.Top}, {}, &end,
             nullptr, 1);
}

void DrawingRecord::OnResize(int width, int height) {
    const TRect kept = Intersection({0, 0, width_, height_}, {0, 0, width, height});
    width_ = width;
    height_ = height;
    if (kept.IsEmpty()) {
        Clear();
        return;
    }
    // What the resize added: right of the old raster, and below it.
    const TRect added[] = {{kept.Right, 0, width, height}, {0, kept.Bottom, kept.Right, height}};
    for (const TRect& rect : added) {
        if (!rect.IsEmpty()) {
            MakeRoom(2);
            const TPoint end{rect.Right, rect.Bottom};
            AddShape(Shape::Fill, clWhite, clWhite, {rect.Left, rect.Top}, {}, &end, nullptr, 1);
        }
    }
}

void DrawingRecord::Clear() {
    // Assigning {} would keep the capacity.
    shapes_ = std::vector<Shape>();
    pixels_ = std::vector<TPoint>();
    dropped_ = std::vector<PixelFraction>();
    keptShapes_ = std::vector<Shape>();
    keptPixels_ = std::vector<TPoint>();
    keptDropped_ = std::vector<PixelFraction>();
    byGeometry_.Release();
    owners_.Release();
    compactAt_ = CompactionSlack;
}

std::uint64_t DrawingRecord::GeometryKey(Shape::Kind kind, std::uint32_t size, TPoint head,
                                         const TPoint* rest) {
    // The ends and a few vertices between tell traces apart, at a cost that
    // does not grow with their length.
    std::uint64_t key = Mix(Mix(kind, size), Bits(head));
    const std::uint32_t step = std::max<std::uint32_t>(size / 16, 1);
    for (std::uint32_t i = step; i < size; i += step) {
        key = Mix(key, Bits(rest[i - 1]));
    }
    return Mix(key, Bits(size > 1 ? rest[size - 2] : head));
}

// Drops every earlier shape that has the given geometry, as `index` has,
// enters `index` under `key`, and returns where the vertices of one of those
// dropped lie, or NoCopy.
std::size_t DrawingRecord::TakeEarlierCopies(std::uint64_t key, Shape::Kind kind,
                                             std::uint32_t size, TPoint head, const TPoint* rest,
                                             std::uint32_t index) {
    std::size_t place = NoCopy;
    int others = 0;
    byGeometry_.ForEach(key, [&](std::uint32_t& entry) {
        Shape& earlier = shapes_[entry];
        const TPoint* v = pixels_.data() + earlier.first;
        if (entry == index) {
            return false;
        }
        if (earlier.size == 0) {
            return true;
        }
        if (earlier.kind == kind && earlier.size == size && v[0] == head &&
            std::memcmp(v + 1, rest, (size - 1) * sizeof(TPoint)) == 0) {
            earlier.size = 0;
            if (place != NoCopy) {
                return true;
            }
            place = earlier.first;
            entry = index; // its entry serves the new shape
            return false;
        }
        return ++others > SharedKeys;
    });
    if (place == NoCopy) {
        byGeometry_.Insert(key, index);
    }
    return place;
}

template <class Run> void DrawingRecord::ForEachShownRun(Run run) const {
    const std::vector<std::uint8_t> state =
        ShownSegments(shapes_, pixels_.data(), width_, height_, owners_);
    std::size_t segment = 0;
    for (const Shape& shape : shapes_) {
        if (shape.size == 0) {
            continue;
        }
        if (shape.kind != Shape::Path) {
            if (state[segment++] & SegmentShown) {
                run(shape, shape.first, shape.first + 2);
            }
            continue;
        }
        // Most paths of a long drag show nowhere: one sweep tells.
        std::uint8_t any = 0;
        for (std::size_t i = segment; i < segment + shape.size - 1; ++i) {
            any |= state[i];
        }
        if (!(any & SegmentShown)) {
            segment += shape.size - 1;
            continue;
        }
        // A run goes on over segments that paint nothing (to the pixel
        // they start from), and ends at any other that does not show.
        std::size_t start = 0, end = 0;
        for (std::size_t v = shape.first; v + 1 < shape.first + shape.size; ++v, ++segment) {
            if (state[segment] & SegmentShown) {
                start = end == 0 ? v : start;
                end = v + 2;
            } else if (pixels_[v] != pixels_[v + 1] && end != 0) {
                run(shape, start, end);
                end = 0;
            }
        }
        if (end != 0) {
            run(shape, start, end);
        }
    }
}

void DrawingRecord::Compact() {
    keptShapes_.clear();
    keptPixels_.clear();
    keptDropped_.clear();
    ForEachShownRun([&](const Shape& shape, std::size_t first, std::size_t end) {
        keptShapes_.push_back(Shape{shape.kind, shape.pen, shape.brush, keptPixels_.size(),
                                    static_cast<std::uint32_t>(end - first)});
        keptPixels_.insert(keptPixels_.end(), pixels_.begin() + first, pixels_.begin() + end);
        keptDropped_.insert(keptDropped_.end(), dropped_.begin() + first, dropped_.begin() + end);
    });
    compactAt_ = 2 * (keptPixels_.size() + 2 * keptShapes_.size()) + CompactionSlack;
    // The arrays keep their memory, already in use, for what comes next;
    // only far more than the next compaction needs is given back. All the
    // memory is had before anything changes, so that a failure to get it
    // leaves the record as it was.
    if (pixels_.capacity() > 2 * compactAt_) {
        std::vector<TPoint> pixels;
        std::vector<PixelFraction> dropped;
        std::vector<Shape> shapes;
        pixels.reserve(compactAt_);
        dropped.reserve(compactAt_);
        shapes.reserve(keptShapes_.size());
        pixels_.swap(pixels);
        dropped_.swap(dropped);
        shapes_.swap(shapes);
    } else {
        pixels_.reserve(compactAt_);
        dropped_.reserve(compactAt_);
        shapes_.reserve(keptShapes_.size());
    }
    pixels_.assign(keptPixels_.begin(), keptPixels_.end());
    dropped_.assign(keptDropped_.begin(), keptDropped_.end());
    shapes_.assign(keptShapes_.begin(), keptShapes_.end());
    byGeometry_.Clear();
    for (std::uint32_t i = 0; i < shapes_.size(); ++i) {
        const TPoint* v = pixels_.data() + shapes_[i].first;
        byGeometry_.Insert(GeometryKey(shapes_[i].kind, shapes_[i].size, v[0], v + 1), i);
    }
    keyedSize_ = shapes_.empty() ? 0 : shapes_.back().size;
}

std::vector<DrawingRecord::ShownShape> DrawingRecord::Shown() const {
    std::vector<ShownShape> shown;
    ForEachShownRun([&](const Shape& shape, std::size_t first, std::size_t end) {
        shown.push_back({static_cast<ShownShape::Kind>(shape.kind), shape.pen, shape.brush,
                         std::span<const TPoint>(pixels_.data() + first, end - first),
                         std::span<const PixelFraction>(dropped_.data() + first, end - first)});
    });
    return shown;
}

void DrawingRecord::Feed(DrawingSink& sink) const {
    sink.Begin(width_, height_);
    PolylineClip clip({-FeedMargin, -FeedMargin}, {width_ + FeedMargin, height_ + FeedMargin});
    std::vector<FigurePoint> points;
    for (const ShownShape& shape : Shown()) {
        const TPoint a = shape.pixels.front();
        const TPoint b = shape.pixels.back();
        switch (shape.kind) {
        case ShownShape::Path:
            points.clear();
            for (std::size_t i = 0; i < shape.pixels.size(); ++i) {
                points.push_back(RealPosition(shape.pixels[i], shape.dropped[i]));
            }
            for (const std::vector<FigurePoint>& part : clip.Cut(points)) {
                sink.Polyline(shape.pen, part);
            }
            break;
        case ShownShape::Ellipse:
            // The outline is the ring of pixels along the box's edge: a stroke one pixel wide
            // half a pixel inside it.
            sink.Ellipse(
                {(static_cast<double>(a.X) + b.X) / 2, (static_cast<double>(a.Y) + b.Y) / 2},
                (static_cast<double>(b.X) - a.X - 1) / 2, (static_cast<double>(b.Y) - a.Y - 1) / 2,
                shape.pen, shape.brush);
            break;
        case ShownShape::Fill: {
            // Filled while the raster was larger, perhaps.
            const TRect rect = Intersection({a.X, a.Y, b.X, b.Y}, {0, 0, width_, height_});
            sink.Fill({static_cast<double>(rect.Left), static_cast<double>(rect.Top)},
                      {static_cast<double>(rect.Right), static_cast<double>(rect.Bottom)},
                      shape.brush);
            break;
        }
        }
    }
    sink.End();
}

std::size_t DrawingRecord::MemoryBytes() const {
    return (shapes_.capacity() + keptShapes_.capacity()) * sizeof(Shape) +
           (pixels_.capacity() + keptPixels_.capacity()) * sizeof(TPoint) +
           (dropped_.capacity() + keptDropped_.capacity()) * sizeof(PixelFraction) +
           byGeometry_.MemoryBytes() + owners_.MemoryBytes();
}
