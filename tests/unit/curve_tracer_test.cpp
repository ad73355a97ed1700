// Tracing a curve as a chain of segments: the parameters it samples, the
// drawing calls it issues, and an evaluation error ending it before it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curves/CurveTracer.h"
#include "model/ControlPointTable.h"
#include "platform/Errors.h"
#include "tests/support/CoreFixture.h"

namespace {

// One logged call of an evaluator: the coordinate it was asked for and the parameter it was asked
// at.
struct Sample {
    char axis;
    double t;
};
// This log is shared by every test in the file. Tracer::SetUp clears it, so each test sees only
// the samples of its own trace.
std::vector<Sample> samples;

// Logs the parameter and then returns CurveX's value, so the trace draws exactly what it would
// draw with CurveX itself.
std::int32_t RecordingX(double t) {
    samples.push_back({'x', t});
    return CurveX(t);
}
std::int32_t RecordingY(double t) {
    samples.push_back({'y', t});
    return CurveY(t);
}

class Tracer : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        samples.clear();
    }
};

TEST_F(Tracer, Samples1001ParametersByRepeatedAdditionOfTheStep) {
    SetPoints(Triangle);
    TraceCurve(canvas, RecordingX, RecordingY);

    // 2002 entries are 1001 parameters, each evaluated once for x and then once for y, at the same
    // t.
    ASSERT_EQ(samples.size(), 2002u);
    std::vector<double> t;
    for (std::size_t i = 0; i < samples.size(); i += 2) {
        ASSERT_EQ(samples[i].axis, 'x');
        ASSERT_EQ(samples[i + 1].axis, 'y');
        ASSERT_EQ(samples[i + 1].t, samples[i].t);
        t.push_back(samples[i].t);
    }
    // The drift is visible further on: the 501st parameter is 0.5000000000000003, not 0.5. The
    // last parameter still lands exactly on 1.0.
    EXPECT_EQ(t[0], 0.0);
    EXPECT_EQ(t[1], 0.001);
    EXPECT_EQ(t[2], 0.002);
    EXPECT_EQ(t[3], 0.003);
    EXPECT_EQ(t[500], 0.5000000000000003);
    EXPECT_EQ(t[999], 0.9990000000000008);
    EXPECT_EQ(t[1000], 1.0);
    // Every intermediate parameter stays within 8e-16 of k / 1000, so the accumulated error stays
    // bounded.
    for (int k = 1; k <= 999; ++k) {
        ASSERT_LT(std::fabs(t[k] - k / 1000.0), 8e-16) << "sample " << k;
    }
}

// A control-point table, and the exact MoveTo and LineTo sequence that a trace of it must produce.
struct TraceCase {
    const char* name;
    std::vector<TPoint> points;
    std::vector<CanvasCall> calls;
};

class TraceCalls : public Tracer, public ::testing::WithParamInterface<TraceCase> {};

CanvasCall MoveTo(std::int32_t x, std::int32_t y) {
    return {CanvasCall::MoveTo, {{x, y}}};
}
CanvasCall LineTo(std::int32_t x, std::int32_t y) {
    return {CanvasCall::LineTo, {{x, y}}};
}

TEST_P(TraceCalls, SkipRepeatedPixelsButAlwaysEndWithALineToTheEndPoint) {
    const TraceCase& c = GetParam();
    SetPoints(c.points);
    canvas.Pen.Color = clBlue;
    TraceCurve(canvas, CurveX, CurveY);
    EXPECT_EQ(recorder.calls, c.calls);
    // The trace keeps the pen colour set before it and leaves the brush white. It also ends with
    // the pen on the target of its last call.
    EXPECT_EQ(canvas.Pen.Color, clBlue);
    EXPECT_EQ(canvas.Brush.Color, clWhite);
    EXPECT_EQ(canvas.PenPos(), c.calls.back().points.front());
}

// On (0,0) to (3,0) the trace draws one LineTo per new pixel, then a final LineTo(3,0) even though
// that pixel is unchanged. Likewise an empty table still gives MoveTo(0,0) and LineTo(0,0).
INSTANTIATE_TEST_SUITE_P(
    Curves, TraceCalls,
    ::testing::Values(TraceCase{"EmptyTable", {}, {MoveTo(0, 0), LineTo(0, 0)}},
                      TraceCase{"OnePoint", {{5, 7}}, {MoveTo(5, 7), LineTo(5, 7)}},
                      TraceCase{
                          "ShortSegmentRepeatsItsEndPoint",
                          {{0, 0}, {3, 0}},
                          {MoveTo(0, 0), LineTo(1, 0), LineTo(2, 0), LineTo(3, 0), LineTo(3, 0)}},
                      TraceCase{"ClosedCurveReturnsToItsStart",
                                {{4, 4}, {6, 4}, {4, 4}},
                                {MoveTo(4, 4), LineTo(5, 4), LineTo(4, 4), LineTo(4, 4)}}),
    [](const ::testing::TestParamInfo<TraceCase>& param) { return param.param.name; });

// Here 1000 pixels fall across 1000 steps, so every sample reaches a new pixel. That gives one
// MoveTo and 1000 LineTos, 1001 calls in all. The end point is not drawn twice, because the last
// sample is already a new pixel.
TEST_F(Tracer, EverySampleOnANewPixelGivesTheMost1000LineTos) {
    SetPoints({{0, 0}, {1000, 0}});
    TraceCurve(canvas, CurveX, CurveY);
    ASSERT_EQ(recorder.calls.size(), 1001u);
    EXPECT_EQ(recorder.calls[0], MoveTo(0, 0));
    for (std::int32_t k = 1; k <= 1000; ++k) {
        ASSERT_EQ(recorder.calls[k], LineTo(k, 0)) << "call " << k;
    }
}

// A 5000-pixel span is not subdivided: there is still one LineTo per sample after the first,
// ending on the end point.
TEST_F(Tracer, LongSegmentsStillTakeOneLineToASample) {
    SetPoints({{0, 0}, {-5000, 40}});
    TraceCurve(canvas, CurveX, CurveY);
    EXPECT_EQ(recorder.Count(CanvasCall::MoveTo), 1);
    EXPECT_EQ(recorder.Count(CanvasCall::LineTo), 1000);
    EXPECT_EQ(recorder.calls.back(), LineTo(-5000, 40));
}

TEST_F(Tracer, AnOverflowingFirstEvaluationDrawsNothing) {
    FillTable(172, SlotPoint);
    // The error escapes from the first evaluation, before any canvas call is made.
    EXPECT_THROW(TraceCurve(canvas, CurveX, CurveY), EOverflow);
    EXPECT_TRUE(recorder.calls.empty());
}

} // namespace
