#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Canvas.h"

// Puts the control-point table back to its start-up values.
void ResetControlPointTable();

// Stores the points in slots 1.. and sets PointCount to their number.
void SetPoints(std::initializer_list<TPoint> points);
void SetPoints(const std::vector<TPoint>& points);

// Every drawing call a canvas receives, in order.
struct CanvasCall {
    enum Kind { MoveTo, LineTo, Polyline, Ellipse, FillRect } kind;
    std::vector<TPoint> points; // MoveTo/LineTo: one; Polyline: all; Ellipse/FillRect: two corners
    friend bool operator==(const CanvasCall&, const CanvasCall&) = default;
};
std::ostream& operator<<(std::ostream& out, const CanvasCall& call);

class CanvasRecorder : public CanvasListener {
public:
    std::vector<CanvasCall> calls;
    void OnMoveTo(std::int32_t x, std::int32_t y) override;
    void OnLineTo(std::int32_t x, std::int32_t y) override;
    void OnPolyline(const TPoint* points, int count) override;
    void OnEllipse(const TRect& box) override;
    void OnFillRect(const TRect& rect) override;
    int Count(CanvasCall::Kind kind) const;
};

// A fresh table, a white canvas the size of the drawing area at the design
// size, and a recorder in place of the error message box.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TCanvas canvas{631, 435};
    std::vector<std::string> errors;
};
