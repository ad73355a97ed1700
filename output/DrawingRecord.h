#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "output/DrawingSink.h"
#include "output/GeometryIndex.h"
#include "output/PixelOwners.h"
#include "output/RecordedShape.h"
#include "platform/Canvas.h"

// What the handlers have drawn since the drawing area was last cleared, as
// shapes that every vector writer reads through Feed(). It listens to the
// canvas: each shape keeps the canvas's colors at its call, and each vertex
// its pixel and what the rounding to it dropped, so that the vector figure
// sets it where the real position lies.
//
// It keeps only what shows: a shape whose every pixel a later one painted
// leaves it, and a path keeps only the segments that still show or that
// erase, in white, a part of an earlier shape that still shows. Its memory
// is bounded by what the raster shows, not by how long the drawing went on;
// see DrawingRecord.cpp for how and why.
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
    void OnResize(int width, int height) override;

    // A shape that shows, at its pixels, as the canvas was told to draw it:
    // a path of LineTo's through `pixels`, an Ellipse() of the box from
    // pixels[0] to pixels[1], or a FillRect() of that rectangle.
    struct ShownShape {
        enum Kind { Path, Ellipse, Fill } kind;
        TColor pen;
        TColor brush;
        std::span<const TPoint> pixels;
        std::span<const PixelFraction> dropped; // per pixel
    };
    // The shapes that show, in the order they were drawn; drawn so on a
    // white raster of the canvas's size they give exactly its pixels. Valid
    // until the record next changes.
    std::vector<ShownShape> Shown() const;

    // Feeds the figure at the canvas's current size to `sink`: what Shown()
    // gives, at the real positions, cut to the drawing area and a margin.
    void Feed(DrawingSink& sink) const;

    // What the record holds, to go back to it with the canvas's own Saved:
    // restore the canvas first, since its resize is told to the record.
    struct Saved {
        int width;
        int height;
        std::vector<TPoint> pixels;
        std::vector<PixelFraction> dropped;
        std::vector<RecordedShape> shapes;
        std::size_t compactAt;
        GeometryIndex byGeometry;
        std::uint32_t keyedSize;
    };
    Saved Save() const;
    void Restore(const Saved& saved);

    // The memory the record holds, in bytes.
    std::size_t MemoryBytes() const;

private:
    using Shape = RecordedShape;

    static constexpr std::size_t NoCopy = SIZE_MAX;

    std::size_t Load() const;
    void MakeRoom(std::size_t vertices);
    void CompleteLast();
    void AddShape(Shape::Kind kind, TColor pen, TColor brush, TPoint head,
                  PixelFraction headDropped, const TPoint* rest, const PixelFraction* restDropped,
                  std::size_t count);
    static std::uint64_t GeometryKey(Shape::Kind kind, std::uint32_t size, TPoint head,
                                     const TPoint* rest);
    std::size_t TakeEarlierCopies(std::uint64_t key, Shape::Kind kind, std::uint32_t size,
                                  TPoint head, const TPoint* rest, std::uint32_t index);
    void Clear();
    void Compact();
    // Each run of shown segments, of a path, or a shown ellipse or fill:
    // run(shape, first vertex, end vertex).
    template <class Run> void ForEachShownRun(Run run) const;

    TCanvas& canvas_;
    int width_; // the raster's size, as last told
    int height_;
    std::vector<TPoint> pixels_;         // the shapes' vertices, each shape's together
    std::vector<PixelFraction> dropped_; // beside pixels_
    std::vector<Shape> shapes_;          // in drawing order
    std::vector<Shape> keptShapes_;      // scratch of Compact()
    std::vector<TPoint> keptPixels_;
    std::vector<PixelFraction> keptDropped_;
    std::size_t compactAt_; // the Load() that starts a compaction
    // The shapes by geometry, to find a shape that a later one with the
    // same geometry paints over whole.
    GeometryIndex byGeometry_;
    std::uint32_t keyedSize_ = 0; // the last shape's size when it was put in byGeometry_
    mutable PixelOwners owners_;  // scratch of the search for what shows, kept for its tiles
};
