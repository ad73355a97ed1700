#include "platform/Canvas.h"

#include <algorithm>
#include <cstring>

#include "platform/PixelWalk.h"

namespace {

constexpr RasterPixel WhitePixel = ToRasterPixel(clWhite);

} // namespace

// What a line does to each of its pixels: paints it in the pen's color and
// marks its tile. It holds copies of the raster's address and size, which a
// run of segments keeps in registers; the canvas's own members would be read
// again after every pixel stored.
class TCanvas::LinePlotter {
public:
    LinePlotter(RasterPixel* pixels, std::int64_t width, std::int64_t height, RasterPixel color,
                DirtyTiles::PixelMarker tiles)
        : pixels_(pixels), width_(width), height_(height), color_(color), tiles_(tiles) {}

    void operator()(std::int64_t x, std::int64_t y) const {
        pixels_[y * width_ + x] = color_;
        tiles_(x, y);
    }

    // Inlined into the loops of runs and polylines, as ForEachSegmentPixel()
    // is: a step to a neighbour costs a few instructions, and most segments are.
    [[gnu::always_inline]] void Segment(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                        std::int64_t y1) const {
        ForEachSegmentPixel(x0, y0, x1, y1, width_, height_, *this);
    }

private:
    RasterPixel* pixels_;
    std::int64_t width_;
    std::int64_t height_;
    RasterPixel color_;
    DirtyTiles::PixelMarker tiles_;
};

TCanvas::LinePlotter TCanvas::PlotterIn(RasterPixel color) {
    return {pixels_.Data(), width_, height_, color, tiles_.Marker()};
}

TCanvas::TCanvas(int width, int height) {
    Resize(width, height);
}

void TCanvas::SetSizeLimit(int width, int height) {
    widthLimit_ = std::max(width, 0);
    heightLimit_ = std::max(height, 0);
    Resize(width_, height_);
}

void TCanvas::Resize(int width, int height) {
    width = std::clamp(width, 0, widthLimit_);
    height = std::clamp(height, 0, heightLimit_);
    const int oldWidth = width_;
    const int keptWidth = std::min(width, oldWidth);
    const int keptRows = std::min(height, height_);
    const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    // Room for the old layout and the new one at once, so that the rows can
    // move within it; what the new one does not need is given back after.
    pixels_.Resize(std::max(pixelCount, static_cast<std::size_t>(width_) * height_));
    width_ = width;
    height_ = height;
    MoveRows(oldWidth, keptRows);
    RasterPixel* const pixels = pixels_.Data();
    for (int y = 0; y < keptRows; ++y) {
        RasterPixel* const row = pixels + static_cast<std::ptrdiff_t>(y) * width;
        std::fill(row + keptWidth, row + width, WhitePixel);
    }
    std::fill(pixels + static_cast<std::ptrdiff_t>(keptRows) * width,
              pixels + static_cast<std::ptrdiff_t>(pixelCount), WhitePixel);
    pixels_.Resize(pixelCount);
    tiles_.Resize(width_, height_);
    if (listener_) {
        listener_->OnResize(width_, height_);
    }
}

TCanvas::Saved TCanvas::Save() const {
    const RasterPixel* const pixels = pixels_.Data();
    return {width_,
            height_,
            std::vector<RasterPixel>(pixels, pixels + static_cast<std::size_t>(width_) * height_),
            Pen,
            Brush,
            penPos_,
            penDropped_};
}

void TCanvas::Restore(const Saved& saved) {
    Resize(saved.width, saved.height);
    std::copy_n(saved.pixels.begin(),
                std::min(saved.pixels.size(), static_cast<std::size_t>(width_) * height_),
                pixels_.Data());
    Pen = saved.pen;
    Brush = saved.brush;
    penPos_ = saved.penPos;
    penDropped_ = saved.penDropped;
    MarkDirty(0, 0, width_, height_);
}

// Moves the first keptRows rows from rows of oldWidth pixels to rows of the
// new width, keeping the pixels both share. Narrower rows move towards the
// start, first row first; wider ones towards the end, last row first: each
// lands only on rows already moved. Row 0 stays where it is.
void TCanvas::MoveRows(int oldWidth, int keptRows) {
    RasterPixel* const pixels = pixels_.Data();
    const std::size_t rowBytes =
        static_cast<std::size_t>(std::min(width_, oldWidth)) * sizeof(RasterPixel);
    auto move = [&](int y) {
        std::memmove(pixels + static_cast<std::ptrdiff_t>(y) * width_,
                     pixels + static_cast<std::ptrdiff_t>(y) * oldWidth, rowBytes);
    };
    if (width_ < oldWidth) {
        for (int y = 1; y < keptRows; ++y) {
            move(y);
        }
    } else if (width_ > oldWidth) {
        for (int y = keptRows - 1; y > 0; --y) {
            move(y);
        }
    }
}

TColor TCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return clWhite;
    }
    return FromRasterPixel(pixels_.Data()[static_cast<std::size_t>(y) * width_ + x]);
}

void TCanvas::TakeDirtyRegion(std::vector<TRect>& region) {
    tiles_.Take(region);
}

void TCanvas::MarkDirty(std::int64_t left, std::int64_t top, std::int64_t right,
                        std::int64_t bottom) {
    if (right > left && bottom > top) {
        tiles_.Mark(left, top, right, bottom);
    }
}

void TCanvas::MoveTo(std::int32_t X, std::int32_t Y, PixelFraction dropped) {
    if (listener_) {
        listener_->OnMoveTo(TPoint{X, Y}, dropped);
    }
    penPos_ = TPoint{X, Y};
    penDropped_ = dropped;
}

void TCanvas::LineTo(std::int32_t X, std::int32_t Y, PixelFraction dropped) {
    const TPoint end{X, Y};
    if (listener_) {
        listener_->OnLinesTo(penPos_, penDropped_, &end, &dropped, 1);
    }
    PlotterIn(ToRasterPixel(Pen.Color)).Segment(penPos_.X, penPos_.Y, X, Y);
    penPos_ = end;
    penDropped_ = dropped;
}

void TCanvas::LinesTo(const TPoint* points, const PixelFraction* dropped, int count) {
    if (count <= 0) {
        return;
    }
    if (listener_) {
        listener_->OnLinesTo(penPos_, penDropped_, points, dropped, count);
    }
    penDropped_ = dropped ? dropped[count - 1] : PixelFraction{};
    const LinePlotter plot = PlotterIn(ToRasterPixel(Pen.Color));
    TPoint pen = penPos_;
    for (int i = 0; i < count; ++i) {
        plot.Segment(pen.X, pen.Y, points[i].X, points[i].Y);
        pen = points[i];
    }
    penPos_ = pen;
}

void TCanvas::Polyline(const TPoint* points, int highIndex) {
    if (listener_) {
        listener_->OnPolyline(points, std::max(highIndex + 1, 0));
    }
    const LinePlotter plot = PlotterIn(ToRasterPixel(Pen.Color));
    for (int i = 0; i < highIndex; ++i) {
        plot.Segment(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y);
    }
}

void TCanvas::Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
    if (listener_) {
        listener_->OnEllipse(TRect{X1, Y1, X2, Y2});
    }
    const std::int64_t left = std::min(X1, X2);
    const std::int64_t right = std::max(X1, X2);
    const std::int64_t top = std::min(Y1, Y2);
    const std::int64_t bottom = std::max(Y1, Y2);
    const RasterPixel outline = ToRasterPixel(Pen.Color);
    const RasterPixel fill = ToRasterPixel(Brush.Color);
    ForEachEllipsePixel(left, top, right, bottom, width_, height_,
                        [&](std::int64_t x, std::int64_t y, bool interior) {
                            Plot(x, y, interior ? fill : outline);
                        });
    MarkDirty(std::max<std::int64_t>(left, 0), std::max<std::int64_t>(top, 0),
              std::min<std::int64_t>(right, width_), std::min<std::int64_t>(bottom, height_));
}

void TCanvas::FillRect(const TRect& rect) {
    if (listener_) {
        listener_->OnFillRect(rect);
    }
    const std::int64_t xFrom = std::max<std::int64_t>(rect.Left, 0);
    const std::int64_t xTo = std::min<std::int64_t>(rect.Right, width_);
    const std::int64_t yFrom = std::max<std::int64_t>(rect.Top, 0);
    const std::int64_t yTo = std::min<std::int64_t>(rect.Bottom, height_);
    if (xFrom >= xTo || yFrom >= yTo) {
        return;
    }
    const RasterPixel color = ToRasterPixel(Brush.Color);
    for (std::int64_t y = yFrom; y < yTo; ++y) {
        std::fill_n(pixels_.Data() + y * width_ + xFrom, xTo - xFrom, color);
    }
    MarkDirty(xFrom, yFrom, xTo, yTo);
}
