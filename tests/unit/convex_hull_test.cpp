// The convex hull: its outline for the typical point sets, independent of
// the order of placing, and the command that draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "analysis/ConvexHull.h"
#include "model/ControlPointTable.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/PixelPicture.h"

namespace {

using Points = std::vector<TPoint>;

// Copies the outline's Count points into a vector so whole outlines compare in one EXPECT_EQ.
std::vector<TPoint> OutlineOf(const Points& points) {
    const THullOutline outline = ConvexHullOutline(points);
    return {outline.Points, outline.Points + outline.Count};
}

struct HullCase {
    std::string name;
    Points points;
    Points outline;
};

// Makes gtest print a case by its name.
void PrintTo(const HullCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr std::int32_t Low = INT32_MIN, High = INT32_MAX;

// 200 points on a parabola opening upwards on the screen: every one of them
// is a corner, so the outline has the largest possible length, 202.
HullCase EveryPointACorner() {
    // The outline starts at the leftmost point, runs along the side of larger y to the rightmost
    // point, repeats it, and returns along the side of smaller y to the start. Here the larger-y
    // side is the single edge from the first point to the last, and the other side holds all 200
    // points, last to first: 2 + 200 = 202.
    HullCase c{"TwoHundredCornersOnAParabola", {}, {}};
    for (int x = 0; x < MaxControlPoints; ++x) {
        c.points.push_back({x, (x - 100) * (x - 100)});
    }
    c.outline = {c.points.front(), c.points.back()};
    for (int x = MaxControlPoints - 1; x >= 0; --x) {
        c.outline.push_back(c.points[static_cast<std::size_t>(x)]);
    }
    return c;
}

// 120 points on a 12 x 10 grid: only its corners remain.
HullCase GridOfMoreThanAHundred() {
    // The grid spans x 10 to 120 and y 20 to 110; points on its edges lie on straight runs and are
    // dropped, leaving the four corners with the lower right one repeated.
    HullCase c{
        "GridOf120Points", {}, {{10, 20}, {10, 110}, {120, 110}, {120, 110}, {120, 20}, {10, 20}}};
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 10; ++j) {
            c.points.push_back({10 + 10 * i, 20 + 10 * j});
        }
    }
    return c;
}

// Where two points are rightmost, the first side ends at the one of larger y, (200, 200), which is
// then doubled.
const Points SquareOutline = {{100, 100}, {100, 200}, {200, 200},
                              {200, 200}, {200, 100}, {100, 100}};

// Collinear sets keep only their two ends, each side a single edge; two equal points give four
// copies of the same point.
const HullCase hullCases[] = {
    {"Square", Square, SquareOutline},
    {"SquareWithInnerPoint",
     {Square[0], Square[1], {150, 150}, Square[2], Square[3]},
     SquareOutline},
    {"Triangle",
     {{100, 300}, {200, 100}, {300, 300}},
     {{100, 300}, {300, 300}, {300, 300}, {200, 100}, {100, 300}}},
    {"PointOnAnEdgeIsDropped",
     {{100, 100}, {300, 100}, {300, 300}, {200, 100}},
     {{100, 100}, {300, 300}, {300, 300}, {300, 100}, {100, 100}}},
    {"ThreeOnAHorizontalLine",
     {{100, 100}, {150, 100}, {200, 100}},
     {{100, 100}, {200, 100}, {200, 100}, {100, 100}}},
    {"ThreeOnAVerticalLine",
     {{100, 100}, {100, 200}, {100, 150}},
     {{100, 100}, {100, 200}, {100, 200}, {100, 100}}},
    {"ThreeOnADiagonal",
     {{300, 100}, {100, 300}, {200, 200}},
     {{100, 300}, {300, 100}, {300, 100}, {100, 300}}},
    {"TwoPoints", {{200, 150}, {100, 100}}, {{100, 100}, {200, 150}, {200, 150}, {100, 100}}},
    {"TwoEqualPoints", {{120, 80}, {120, 80}}, {{120, 80}, {120, 80}, {120, 80}, {120, 80}}},
    {"TwoLeftmostStartsAtTheUpperOne",
     {{100, 300}, {300, 200}, {100, 100}},
     {{100, 100}, {100, 300}, {300, 200}, {300, 200}, {100, 100}}},
    {"RepeatedPointChangesNothing",
     {{100, 100}, {300, 100}, {200, 300}, {100, 100}},
     {{100, 100}, {200, 300}, {300, 100}, {300, 100}, {100, 100}}},
    {"SevenPointsOneOnAnEdge",
     {{50, 200}, {120, 60}, {200, 220}, {260, 90}, {330, 250}, {400, 120}, {250, 160}},
     {{50, 200}, {330, 250}, {400, 120}, {400, 120}, {120, 60}, {50, 200}}},
    // Turn values here need 66 bits; a wrapped 64-bit value flips their sign.
    {"CornersOfTheIntegerRange",
     {{Low, Low},
      {High, Low},
      {High, High},
      {Low, High},
      {0, High},
      {High, 0},
      {High - 1, Low + 1}},
     {{Low, Low}, {Low, High}, {High, High}, {High, High}, {High, Low}, {Low, Low}}},
    GridOfMoreThanAHundred(),
    EveryPointACorner(),
};

class HullOutline : public testing::TestWithParam<HullCase> {};

TEST_P(HullOutline, InTableOrder) {
    EXPECT_EQ(OutlineOf(GetParam().points), GetParam().outline);
}

// Eight fixed shuffles per case: the outline must not depend on placing order, and the trace names
// the seed and first point of a failing shuffle.
TEST_P(HullOutline, InAnyOrder) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        Points shuffled = GetParam().points;
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(seed));
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", first point (" << shuffled[0].X
                                        << ", " << shuffled[0].Y << ")");
        EXPECT_EQ(OutlineOf(shuffled), GetParam().outline);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HullOutline, testing::ValuesIn(hullCases),
                         [](const testing::TestParamInfo<HullCase>& param) {
                             return param.param.name;
                         });

TEST(HullOutline, FewerThanTwoPointsGiveNoOutline) {
    EXPECT_EQ(ConvexHullOutline(Points{}).Count, 0);
    EXPECT_EQ(ConvexHullOutline(Points{{100, 100}}).Count, 0);
}

using ConvexHullCommand = CoreFixture;

// The recorder sees exactly one Polyline carrying the outline; the repeated (4, 4) makes a
// zero-length segment that draws nothing, and the closing segment stops before (1, 1), which the
// first segment drew. Afterwards the pen is black, the brush white, and the count and every slot
// unchanged.
TEST_F(ConvexHullCommand, OutlinesTheHullInRedAndLeavesThePenBlack) {
    SetPoints({{4, 1}, {1, 4}, {2, 2}, {1, 1}, {4, 4}});
    const TControlPointTable before = ControlPoints;

    DrawConvexHull(canvas);

    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0],
              (CanvasCall{CanvasCall::Polyline, {{1, 1}, {1, 4}, {4, 4}, {4, 4}, {4, 1}, {1, 1}}}));
    // clang-format off
    EXPECT_TRUE(ShowsPicture(canvas, 0, 0,
                             {
                                 "......",
                                 ".RRRR.",
                                 ".R..R.",
                                 ".R..R.",
                                 ".RRRR.",
                                 "......",
                             }));
    // clang-format on
    EXPECT_TRUE(PenBlackBrushWhite(canvas));
    EXPECT_EQ(PointCount, 5);
    EXPECT_TRUE(std::equal(std::begin(before.Slots), std::end(before.Slots), ControlPoints.Slots));
}

// Filling every slot passes the longest outline, 202 points, to the Polyline intact.
TEST_F(ConvexHullCommand, WorksOnAllTwoHundredSlots) {
    const HullCase c = EveryPointACorner();
    SetPoints(c.points);
    DrawConvexHull(canvas);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].points, c.outline);
}

// Even when nothing is drawn the pen comes back black.
TEST_F(ConvexHullCommand, FewerThanTwoPointsDrawNothing) {
    for (int count = 0; count <= 1; ++count) {
        SCOPED_TRACE(testing::Message() << count << " points");
        FillTable(count, [](int) { return TPoint{100, 100}; });
        canvas.Pen.Color = clRed;
        DrawConvexHull(canvas);
        EXPECT_TRUE(recorder.calls.empty());
        EXPECT_EQ(canvas.Pen.Color, clBlack);
    }
}

} // namespace
