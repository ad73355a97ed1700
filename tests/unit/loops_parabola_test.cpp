// The loops parabola: the positions of its 202 pen calls for the typical
// point sets, ties to even, far-apart points, and the pen it draws with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/LoopsParabola.h"
#include "model/ControlPointTable.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/PixelPicture.h"

namespace {

// Step i is checked against pen call i + 1, because call 0 is the MoveTo.
struct Checkpoint {
    int step; // i = 0 .. 200
    TPoint position;
};

// slots are the first three table entries, and pointCount is the count the table claims; it can be
// below three, or zero, while the slots still hold points.
struct LoopsCase {
    std::string name;
    TPoint slots[3];
    std::int32_t pointCount;
    std::vector<Checkpoint> checkpoints;
};

// gtest uses this overload for parameters in failure messages, so they show the case name instead
// of the case's bytes.
void PrintTo(const LoopsCase& c, std::ostream* out) {
    *out << c.name;
}

class LoopsParabola : public CoreFixture, public testing::WithParamInterface<LoopsCase> {};

TEST_P(LoopsParabola, PassesThroughItsCheckpoints) {
    const LoopsCase& c = GetParam();
    // Slots past three are set to the origin, so the one-point case measures to (0, 0).
    FillTable(c.pointCount, [&c](int slot) { return slot <= 3 ? c.slots[slot - 1] : TPoint{}; });

    DrawLoopsParabola(canvas);

    // One MoveTo to slot 1, then 201 LineTo calls, one for each step from 0 to 200.
    ASSERT_EQ(recorder.calls.size(), 202u);
    EXPECT_EQ(recorder.calls[0], (CanvasCall{CanvasCall::MoveTo, {c.slots[0]}}));
    EXPECT_EQ(recorder.Count(CanvasCall::LineTo), 201);
    EXPECT_EQ(recorder.calls[1].points[0], c.slots[0]) << "the first line has zero length";
    for (const Checkpoint& checkpoint : c.checkpoints) {
        SCOPED_TRACE(testing::Message() << "i = " << checkpoint.step);
        EXPECT_EQ(recorder.calls[static_cast<std::size_t>(checkpoint.step) + 1].points[0],
                  checkpoint.position);
    }
    // The drawing leaves the count and slot 1 as they were, including when the count is 0.
    EXPECT_EQ(PointCount, c.pointCount);
    EXPECT_EQ(ControlPoints[1], c.slots[0]);
    EXPECT_TRUE(errors.empty());
}

// d1 is the distance from slot 1 to slot 2, and d2 the distance from slot 1 to slot 3. In the
// first case they are 50 (30 across, 40 down) and 60 (straight down). In the one-point case both
// are 250, from (200, 150) to the origin.
const LoopsCase loopsCases[] = {
    {"Distances50And60",
     {{300, 100}, {330, 140}, {300, 160}},
     3,
     {{1, {300, 101}}, {50, {296, 130}}, {100, {283, 160}}, {150, {262, 190}}, {200, {233, 220}}}},
    {"TiesGoToTheEvenInteger",
     {{300, 100}, {306, 100}, {300, 150}},
     3,
     {{1, {300, 100}}, {3, {300, 102}}, {5, {300, 102}}, {150, {296, 175}}}},
    {"SecondOnFirstIsAVerticalSegment",
     {{300, 100}, {300, 100}, {300, 200}},
     3,
     {{50, {300, 150}}, {150, {300, 250}}, {200, {300, 300}}}},
    {"ThirdOnFirstStaysOnItsRow",
     {{300, 100}, {400, 100}, {300, 100}},
     3,
     {{50, {292, 100}}, {150, {225, 100}}, {200, {167, 100}}}},
    {"NeverPlacedTableStaysAtTheOrigin",
     {{0, 0}, {0, 0}, {0, 0}},
     0,
     {{1, {0, 0}}, {100, {0, 0}}, {200, {0, 0}}}},
    {"OnePointInUseMeasuresToTheOrigin", {{200, 150}, {0, 0}, {0, 0}}, 1, {{200, {-133, 650}}}},
    {"ClearedTableStillUsesItsSlots",
     {{300, 100}, {330, 140}, {300, 160}},
     0,
     {{100, {283, 160}}, {200, {233, 220}}}},
    // d1 = 2^32 - 1 and d2 = 2^31 - 1: the squares need 64 bits, and the
    // coordinates of the end wrap around at 32 bits.
    {"FarApartPointsWrapAround",
     {{INT32_MIN, 0}, {INT32_MAX, 0}, {INT32_MIN, INT32_MAX}},
     3,
     {{200, {715827884, -2}}}},
};

// The generator names each test after its case, and gtest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Cases, LoopsParabola, testing::ValuesIn(loopsCases),
                         [](const testing::TestParamInfo<LoopsCase>& param) {
                             return param.param.name;
                         });

class LoopsPen : public CoreFixture {};

TEST_F(LoopsPen, DrawsInThePenItFindsAndLeavesIt) {
    SetPoints({{10, 2}, {10, 2}, {10, 3}}); // d1 = 0, d2 = 1: y runs from 2 to 4
    canvas.Pen.Color = clRed;
    DrawLoopsParabola(canvas);
    // Only y = 2 and y = 3 are red: the line to y = 4 leaves its last pixel undrawn, though the
    // pen ends there.
    EXPECT_TRUE(ShowsPicture(canvas, 9, 1, {"...", ".R.", ".R.", "...", "..."}));
    // The drawing leaves the pen and brush as it found them and resets nothing to black.
    EXPECT_EQ(canvas.Pen.Color, clRed);
    EXPECT_EQ(canvas.Brush.Color, clWhite);
    EXPECT_EQ(canvas.PenPos(), (TPoint{10, 4}));
}

} // namespace
