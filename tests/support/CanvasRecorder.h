// A canvas listener that keeps every drawing call, for tests to compare.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "platform/Canvas.h"

// Every drawing call a canvas receives, in order.
struct CanvasCall {
    enum Kind { MoveTo, LineTo, Polyline, Ellipse, FillRect } kind;
    std::vector<TPoint> points; // MoveTo/LineTo: one; Polyline: all; Ellipse/FillRect: two corners
    std::vector<PixelFraction> dropped = {}; // MoveTo/LineTo, when the recorder asks for it: one
    friend bool operator==(const CanvasCall&, const CanvasCall&) = default;
};
std::ostream& operator<<(std::ostream& out, const CanvasCall& call);

class CanvasRecorder : public CanvasListener {
public:
    // Set before the recorder listens: the calls then keep what their
    // roundings dropped.
    bool withDropped = false;
    std::vector<CanvasCall> calls;
    bool WantsFractions() const override { return withDropped; }
    void OnMoveTo(TPoint to, PixelFraction dropped) override;
    void OnLinesTo(TPoint from, PixelFraction fromDropped, const TPoint* points,
                   const PixelFraction* dropped, int count) override;
    void OnPolyline(const TPoint* points, int count) override;
    void OnEllipse(const TRect& box) override;
    void OnFillRect(const TRect& rect) override;
    int Count(CanvasCall::Kind kind) const;
};
