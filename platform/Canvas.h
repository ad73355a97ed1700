#pragma once

#include <cstdint>
#include <vector>

#include "platform/Colors.h"
#include "platform/DirtyTiles.h"
#include "platform/Geometry.h"
#include "platform/RasterMemory.h"

// Pen and brush: only their colors ever change; the pen is one pixel wide
// and solid, the brush solid. Each keeps the color last set.
struct TPen {
    TColor Color = clBlack;
};

struct TBrush {
    TColor Color = clWhite;
};

// Told about every drawing call, before it is rasterised: the drawing
// record keeps what was drawn for the vector figures, and tests record the
// calls. Where a figure rounded a real position to a pixel, `dropped` says
// what the rounding dropped; a null array means whole positions.
class CanvasListener {
public:
    virtual ~CanvasListener() = default;
    // Whether the figures should work out what their roundings dropped; a
    // listener that does not use it spares them the work.
    virtual bool WantsFractions() const { return false; }
    virtual void OnMoveTo(TPoint to, PixelFraction dropped) {
        (void)to;
        (void)dropped;
    }
    // A LineTo, or a run of them from `from`, told once before any is
    // rasterised.
    virtual void OnLinesTo(TPoint from, PixelFraction fromDropped, const TPoint* points,
                           const PixelFraction* dropped, int count) {
        (void)from;
        (void)fromDropped;
        (void)points;
        (void)dropped;
        (void)count;
    }
    virtual void OnPolyline(const TPoint*, int /*count*/) {}
    virtual void OnEllipse(const TRect&) {}
    virtual void OnFillRect(const TRect&) {}
    // The raster is now width x height (Resize()): the pixels it added are white.
    virtual void OnResize(int /*width*/, int /*height*/) {}
};

// An immediate-mode canvas over a raster of Width() x Height() pixels, the
// drawing area of the window. Handlers may draw at any signed 32-bit
// coordinates: a figure shows exactly those of its pixels that fall inside
// the raster; the rest is clipped. Clipping never moves a pixel: a clipped
// line shows the same pixels the unclipped line would, and the work done is
// bounded by the raster's size, never by the line's length.
//
// Pixel rules:
//
// LineTo(x1, y1) from the current position (x0, y0) draws the pixels of the
// segment up to, but not including, (x1, y1), which becomes the current
// position; a LineTo to the current position draws nothing. The axis with
// the larger extent is the major axis (x when both are equal). With M the
// major extent and m the minor one, the k-th pixel (k = 0 .. M-1) lies k
// steps along the major axis from the start and round(k * m / M) steps along
// the minor axis, a half rounded away from the start:
//
//     MoveTo(0,0); LineTo(5,2)        MoveTo(0,0); LineTo(1,3)
//     # # . . . .                     # .
//     . . # # . .                     # .
//     . . . . # x                     . #
//     x = (5,2), not drawn            . x   x = (1,3), not drawn
//
// LinesTo(points, dropped, count) is LineTo to each of the points in turn: the same
// pixels and current position; the listener hears of the run in one call.
// A trace draws its hundreds of short segments so.
//
// Polyline(points, high) joins points[0 .. high] in order with LineTo's rule
// for each segment; it neither uses nor changes the current position. One
// point or none draws nothing; the last point itself is not drawn.
//
// Ellipse(X1, Y1, X2, Y2) fills the box's pixels from X1 to X2 - 1 and Y1
// to Y2 - 1 whose centres lie within the inscribed ellipse; those with a
// 4-neighbour outside it are the outline (pen), the others the fill (brush).
// The point mark, the box (x-2, y-2)-(x+2, y+2), is a circle 4 pixels across
// with the point itself in its 2 x 2 fill:
//
//          x-2 x-1  x x+1
//     y-2   .   #   #   .        # outline, pen color
//     y-1   #   o   o   #        o fill, brush color
//     y     #   o   o   #        . untouched
//     y+1   .   #   #   .
//
// FillRect(r) fills with the brush from r.Left to r.Right - 1 and from r.Top
// to r.Bottom - 1: left and top edges included, right and bottom excluded.
class TCanvas {
public:
    TPen Pen;
    TBrush Brush;

    TCanvas(int width = 0, int height = 0);

    // `dropped`: what rounding the position to (X, Y) dropped, for the
    // listener; it changes no pixel. A figure computes it only when
    // WantsFractions().
    void MoveTo(std::int32_t X, std::int32_t Y, PixelFraction dropped = {});
    void LineTo(std::int32_t X, std::int32_t Y, PixelFraction dropped = {});
    void LinesTo(const TPoint* points, const PixelFraction* dropped, int count);
    void LinesTo(const TPoint* points, int count) { LinesTo(points, nullptr, count); }
    void Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
    void Polyline(const TPoint* points, int highIndex);
    void FillRect(const TRect& rect);
    TPoint PenPos() const { return penPos_; }

    // The raster. Resizing keeps the pixels that stay inside and makes the
    // new ones white; it works in place, so the old and the new raster are
    // never both held. The raster grows no larger than the size limit: a
    // larger request gets the limit, and what lies beyond it is clipped like
    // anything outside the raster.
    void Resize(int width, int height);
    void SetSizeLimit(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    TColor Pixel(int x, int y) const;
    const RasterPixel* Bits() const { return pixels_.Data(); }

    // The limit unless told otherwise: 256 MB of pixels.
    static constexpr int DefaultSizeLimit = 8192;

    // The part of the raster changed since the last call, then forgotten:
    // the disjoint rectangles of the DirtyTiles it touched, in rows from the
    // top. The first form reuses the vector's memory.
    void TakeDirtyRegion(std::vector<TRect>& region);
    std::vector<TRect> TakeDirtyRegion() {
        std::vector<TRect> region;
        TakeDirtyRegion(region);
        return region;
    }

    // All that drawing reads or changes besides the listener: the raster,
    // the pen, the brush and the current position. Restoring resizes the
    // raster (the listener hears of it) and marks it all changed.
    struct Saved {
        int width = 0;
        int height = 0;
        std::vector<RasterPixel> pixels;
        TPen pen;
        TBrush brush;
        TPoint penPos;
        PixelFraction penDropped;
    };
    Saved Save() const;
    void Restore(const Saved& saved);

    void SetListener(CanvasListener* listener) {
        listener_ = listener;
        wantsFractions_ = listener && listener->WantsFractions();
    }
    bool WantsFractions() const { return wantsFractions_; }

private:
    class LinePlotter;
    LinePlotter PlotterIn(RasterPixel color);
    // The pixels from (left, top) to (right - 1, bottom - 1) have changed;
    // lines mark only the tiles they cross, pixel by pixel (LinePlotter).
    void MarkDirty(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void Plot(std::int64_t x, std::int64_t y, RasterPixel color) {
        pixels_.Data()[y * width_ + x] = color;
    }
    void MoveRows(int oldWidth, int keptRows);

    int width_ = 0;
    int height_ = 0;
    int widthLimit_ = DefaultSizeLimit;
    int heightLimit_ = DefaultSizeLimit;
    RasterMemory pixels_;
    TPoint penPos_;
    PixelFraction penDropped_; // what the rounding to penPos_ dropped
    DirtyTiles tiles_;
    CanvasListener* listener_ = nullptr;
    bool wantsFractions_ = false;
};
