// The drawing record keeps only what shows: its shapes, drawn again at their
// pixels with the canvas's own calls on a white raster of the same size,
// give exactly the raster's pixels, after any figure script and any random
// drag; what is painted over or erased leaves it, so a drag does not make
// it grow; and Feed() hands the writers nothing far outside the drawing area.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "commands/PanelCommands.h"
#include "commands/PanelControls.h"
#include "model/ControlPointTable.h"
#include "output/DrawingRecord.h"
#include "output/PolylineClip.h"
#include "platform/ErrorReporting.h"
#include "script/FigurePlayer.h"
#include "script/FigureScript.h"
#include "tests/support/CoreFixture.h"

namespace {

// The shapes that show, drawn again at their pixels on `canvas`.
void Replay(const DrawingRecord& record, TCanvas& canvas) {
    for (const DrawingRecord::ShownShape& shape : record.Shown()) {
        canvas.Pen.Color = shape.pen;
        canvas.Brush.Color = shape.brush;
        const TPoint a = shape.pixels.front();
        const TPoint b = shape.pixels.back();
        switch (shape.kind) {
        case DrawingRecord::ShownShape::Path:
            canvas.MoveTo(a.X, a.Y);
            canvas.LinesTo(shape.pixels.data() + 1, static_cast<int>(shape.pixels.size()) - 1);
            break;
        case DrawingRecord::ShownShape::Ellipse:
            canvas.Ellipse(a.X, a.Y, b.X, b.Y);
            break;
        case DrawingRecord::ShownShape::Fill:
            canvas.FillRect(TRect{a.X, a.Y, b.X, b.Y});
            break;
        }
    }
}

// The first pixel where the replay of the record differs from the raster, or "".
std::string ReplayDifference(const DrawingRecord& record, const TCanvas& canvas) {
    TCanvas replay(canvas.Width(), canvas.Height());
    Replay(record, replay);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (replay.Pixel(x, y) != canvas.Pixel(x, y)) {
                std::ostringstream out;
                out << "pixel (" << x << ", " << y << ") is " << std::hex << replay.Pixel(x, y)
                    << " replayed, " << canvas.Pixel(x, y) << " on the raster";
                return out.str();
            }
        }
    }
    return "";
}

// The shapes that show, one a line: kind, colors and pixels.
std::vector<std::string> Describe(const DrawingRecord& record) {
    std::vector<std::string> lines;
    for (const DrawingRecord::ShownShape& shape : record.Shown()) {
        std::ostringstream out;
        out << "PEF"[shape.kind] << std::hex << shape.pen << "/" << shape.brush << std::dec;
        for (const TPoint& pixel : shape.pixels) {
            out << " " << pixel.X << "," << pixel.Y;
        }
        lines.push_back(out.str());
    }
    return lines;
}

class DrawingRecordTest : public ::testing::Test {
public: // to the cases' drawings
    void Path(TColor pen, const std::vector<TPoint>& points) {
        canvas.Pen.Color = pen;
        canvas.MoveTo(points[0].X, points[0].Y);
        canvas.LinesTo(points.data() + 1, static_cast<int>(points.size()) - 1);
    }
    void Fill(TColor brush, const TRect& rect) {
        canvas.Brush.Color = brush;
        canvas.FillRect(rect);
    }
    void Mark(TColor pen, TColor brush, TPoint at) {
        canvas.Pen.Color = pen;
        canvas.Brush.Color = brush;
        canvas.Ellipse(at.X - 2, at.Y - 2, at.X + 2, at.Y + 2);
    }
    // One pixel a step, as a trace goes.
    static std::vector<TPoint> Steps(TPoint from, int count, int dx, int dy) {
        std::vector<TPoint> points;
        for (int i = 0; i <= count; ++i) {
            points.push_back({from.X + i * dx, from.Y + i * dy});
        }
        return points;
    }

    TCanvas canvas{40, 30};
    DrawingRecord record{canvas};
};

TEST_F(DrawingRecordTest, ShapesPaintedOverLeave) {
    struct Case {
        const char* name;
        void (*draw)(DrawingRecordTest&);
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"the same path again, in another color",
         [](DrawingRecordTest& t) {
             t.Path(clRed, {{2, 2}, {30, 9}, {5, 20}});
             t.Path(clBlue, {{2, 2}, {30, 9}, {5, 20}});
         },
         {"Pff0000/ffffff 2,2 30,9 5,20"}},
        {"a mark drawn again at its box",
         [](DrawingRecordTest& t) {
             t.Mark(clRed, clWhite, {10, 10});
             t.Mark(clBlack, clWhite, {10, 10});
         },
         {"E0/ffffff 8,8 12,12"}},
        {"a fill over the whole path",
         [](DrawingRecordTest& t) {
             t.Path(clRed, {{5, 5}, {12, 5}});
             t.Fill(clBlue, {5, 4, 12, 6});
         },
         {"Fff/ff0000 5,4 12,6"}},
        {"a fill over the middle segment: the others stay, each a path",
         [](DrawingRecordTest& t) {
             t.Path(clRed, {{2, 2}, {10, 2}, {10, 10}, {2, 10}});
             t.Fill(clBlack, {10, 2, 11, 10});
         },
         {"Pff/ffffff 2,2 10,2", "Pff/ffffff 10,10 2,10", "Fff/0 10,2 11,10"}},
        {"a fill over all but one pixel of a segment",
         [](DrawingRecordTest& t) {
             t.Path(clRed, {{2, 2}, {10, 2}, {10, 10}});
             t.Fill(clBlack, {10, 3, 11, 10});
         },
         {"Pff/ffffff 2,2 10,2 10,10", "Fff/0 10,3 11,10"}},
        {"pixels that a resize adds come up white: the fill that says so cuts the line",
         [](DrawingRecordTest& t) {
             t.Path(clRed, {{0, 5}, {39, 5}});
             t.canvas.Resize(20, 30);
             t.canvas.Resize(40, 30);
         },
         {"Pff/ffffff 0,5 39,5", "Fffffff/ffffff 20,0 40,30"}},
        {"a resize that keeps the line whole adds nothing",
         [](DrawingRecordTest& t) {
             t.Path(clRed, {{0, 5}, {19, 5}});
             t.canvas.Resize(20, 30);
             t.canvas.Resize(40, 40);
         },
         {"Pff/ffffff 0,5 19,5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Resize(40, 30);
        Fill(clWhite, {0, 0, 40, 30});
        c.draw(*this);
        EXPECT_EQ(Describe(record), c.shown);
        EXPECT_EQ(ReplayDifference(record, canvas), "");
    }
}

// A red trace across a black line, then its erase in white: the erase stays
// only over the black line's pixel it cuts, and only while no later shape
// paints that pixel again.
TEST_F(DrawingRecordTest, WhiteEraseStaysOnlyWhereItCutsWhatShows) {
    Path(clBlack, {{20, 0}, {20, 20}});
    const std::vector<TPoint> trace = Steps({10, 15}, 20, 1, 0);
    Path(clRed, trace);
    Path(clWhite, trace);
    // Erasing what shows nowhere else stays out.
    Path(clWhite, Steps({0, 25}, 30, 1, 0));
    EXPECT_EQ(Describe(record),
              (std::vector<std::string>{"P0/ffffff 20,0 20,20", "Pffffff/ffffff 20,15 21,15"}));
    EXPECT_EQ(ReplayDifference(record, canvas), "");

    Path(clBlack, {{20, 14}, {20, 16}}); // the cut drawn again
    EXPECT_EQ(Describe(record),
              (std::vector<std::string>{"P0/ffffff 20,0 20,20", "P0/ffffff 20,14 20,16"}));
    EXPECT_EQ(ReplayDifference(record, canvas), "");
}

TEST_F(DrawingRecordTest, ClearAllEmptiesIt) {
    const std::size_t empty = record.MemoryBytes();
    for (int i = 0; i < 1000; ++i) {
        Path(i % 2 ? clRed : clWhite, Steps({i % 30, 0}, 29, 0, 1));
        Mark(clRed, clWhite, {i % 40, i % 30});
    }
    ASSERT_GT(record.MemoryBytes(), empty);
    Fill(clWhite, {-5, -5, 1000, 1000}); // beyond the raster, as the client area may be
    EXPECT_EQ(record.MemoryBytes(), empty);
    EXPECT_EQ(Describe(record), std::vector<std::string>{});

    Path(clRed, {{1, 1}, {9, 9}});
    Fill(clAqua, {0, 0, 40, 30});
    EXPECT_EQ(Describe(record), std::vector<std::string>{"Fff/ffff00 0,0 40,30"});
}

// What it knows of each pixel is kept by tiles where something is drawn: a
// mark and a line on a large raster cost kilobytes, not a copy of it.
TEST(DrawingRecordMemory, SmallDrawingOnALargeRasterStaysSmall) {
    TCanvas large(4096, 4096);
    DrawingRecord record(large);
    large.Ellipse(2000, 2000, 2004, 2004);
    large.MoveTo(10, 4000);
    large.LineTo(300, 3990);
    EXPECT_EQ(record.Shown().size(), 2u);
    EXPECT_LT(record.MemoryBytes(), 1u << 20);
}

// What a writer is fed.
class PolylineSink : public DrawingSink {
public:
    std::vector<std::vector<FigurePoint>> polylines;
    void Begin(int, int) override {}
    void Polyline(TColor, std::span<const FigurePoint> points) override {
        polylines.emplace_back(points.begin(), points.end());
    }
    void Ellipse(FigurePoint, double, double, TColor, TColor) override {}
    void Fill(FigurePoint, FigurePoint, TColor) override {}
    void End() override {}
};

TEST_F(DrawingRecordTest, FeedCutsFarPointsToTheDrawingArea) {
    // Across the area from the ends of the 32-bit range, and out and back.
    Path(clBlack, {{INT32_MIN, 5}, {INT32_MAX, 5}});
    Path(clBlue, {{5, 20}, {5, INT32_MAX}, {30, 20}, {35, 25}, {INT32_MIN, 25}});
    PolylineSink sink;
    record.Feed(sink);
    // Where a segment is cut, its end is as near the margin as doubles come.
    const std::vector<std::vector<FigurePoint>> expected = {
        {{-2, 5.5}, {42, 5.5}},
        {{5.5, 20.5}, {5.5, 32}},
        {{30.5, 32}, {30.5, 20.5}, {35.5, 25.5}, {-2, 25.5}}};
    ASSERT_EQ(sink.polylines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("polyline " + std::to_string(i));
        ASSERT_EQ(sink.polylines[i].size(), expected[i].size());
        for (std::size_t j = 0; j < expected[i].size(); ++j) {
            EXPECT_NEAR(sink.polylines[i][j].X, expected[i][j].X, 1e-6);
            EXPECT_NEAR(sink.polylines[i][j].Y, expected[i][j].Y, 1e-6);
        }
    }
    // Vertices inside are not moved.
    EXPECT_EQ(sink.polylines[1][0], (FigurePoint{5.5, 20.5}));
    EXPECT_EQ(sink.polylines[2][2], (FigurePoint{35.5, 25.5}));
}

// A figure played the way the window plays it, with a record listening.
class PlayedFigure : public ::testing::Test {
protected:
    void SetUp() override {
        ResetControlPointTable();
        SetErrorBox([](const std::string&) {});
    }
    void TearDown() override { SetErrorBox(nullptr); }

    static std::vector<FigureAction> Script(const std::string& text) {
        return ParseFigureScript(text);
    }
};

TEST(PolylineClip, CutsEachPartInsideTheBoxOnItsOwn) {
    using Points = std::vector<FigurePoint>;
    const struct {
        const char* what;
        Points polyline;
        std::vector<Points> pieces;
    } cases[] = {
        {"inside", {{10, 10}, {20, 30}, {90, 40}}, {{{10, 10}, {20, 30}, {90, 40}}}},
        {"far on both sides",
         {{-2147483648.5, 25.5}, {2147483647.5, 25.5}},
         {{{-2, 25.5}, {102, 25.5}}}},
        {"out and back in",
         {{10, 10}, {10, -100}, {20, -100}, {20, 10}},
         {{{10, 10}, {10, -2}}, {{20, -2}, {20, 10}}}},
        {"wholly outside", {{-10, -10}, {200, -10}}, {}},
        {"touching a corner of the box", {{-12, 8}, {8, -12}}, {}},
        {"in through a corner's box", {{-4, 0}, {0, 4}, {50, 4}}, {{{-2, 2}, {0, 4}, {50, 4}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PolylineClip clip({-2, -2}, {102, 52}); // a drawing area of 100 x 50, a margin of 2
        EXPECT_EQ(clip.Cut(c.polyline), c.pieces);
    }
}

TEST_F(PlayedFigure, ReplayGivesTheRasterAfterEveryActionOfEveryScript) {
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MAROVEL_FIGURE_SCRIPTS)) {
        if (entry.path().extension() != ".fig") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        ++scripts;
        ResetControlPointTable();
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        FigurePlayer player(631, 435);
        DrawingRecord record(player.Canvas());
        for (const FigureAction& action : Script(text.str())) {
            player.Play(action);
            ASSERT_EQ(ReplayDifference(record, player.Canvas()), "") << "line " << action.line;
        }
    }
    EXPECT_GT(scripts, 0);
}

// Random holds and moves, near the points, across the edges and far
// outside, with the panel's commands and resizes between: the kept record
// keeps giving the raster, through many compactions.
TEST_F(PlayedFigure, ReplayGivesTheRasterAfterRandomDrags) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ResetControlPointTable();
        std::mt19937 random(seed);
        FigurePlayer player(97, 61);
        TCanvas& canvas = player.Canvas();
        DrawingRecord record(canvas);
        player.Play(Script("points 10,10 80,5 90,50 20,55 50,30")[0]);
        const auto uniform = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        TPoint pointer{10, 10};
        for (int event = 0; event < 3000; ++event) {
            const int kind = uniform(0, 99);
            if (kind < 3) {
                const PanelCommand commands[] = {
                    PanelCommand::BezierCurve, PanelCommand::ControlPolygon,
                    PanelCommand::SubCurves, PanelCommand::ConvexHull, PanelCommand::ClosePolygon};
                RunPanelCommand(commands[uniform(0, 4)],
                                {canvas, canvas.Width() + PanelWidth, canvas.Height(), clWhite});
            } else if (kind < 4) {
                canvas.Resize(uniform(20, 130), uniform(20, 80));
            } else if (kind < 5) {
                // No command draws these, but a canvas may: a fill or an ellipse of any size.
                const TColor colors[] = {clWhite, clAqua, clBlack};
                canvas.Pen.Color = colors[uniform(0, 2)];
                canvas.Brush.Color = colors[uniform(0, 2)];
                const int left = uniform(-20, 110), top = uniform(-20, 70);
                const TRect box{left, top, left + uniform(0, 60), top + uniform(0, 40)};
                if (uniform(0, 1)) {
                    canvas.FillRect(box);
                } else {
                    canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
                }
                canvas.Pen.Color = clBlack;
                canvas.Brush.Color = clWhite;
            } else if (kind < 10) {
                const TPoint point = ControlPoints[uniform(1, std::max<int>(PointCount, 1))];
                pointer = point;
                RunMousePress(canvas, point.X, point.Y);
            } else if (kind < 13) {
                RunMouseRelease(canvas, pointer.X, pointer.Y);
            } else {
                // Mostly a pixel or two, as a drag goes; now and then a jump, far perhaps.
                const int jump = uniform(0, 49);
                pointer = jump == 0 ? TPoint{uniform(-100000, 100000), uniform(-100000, 100000)}
                          : jump < 5
                              ? TPoint{uniform(-20, 120), uniform(-20, 80)}
                              : TPoint{pointer.X + uniform(-2, 2), pointer.Y + uniform(-2, 2)};
                RunMouseMove(canvas, pointer.X, pointer.Y);
            }
            if (event % 7 == 0) {
                ASSERT_EQ(ReplayDifference(record, canvas), "") << "event " << event;
            }
        }
        ASSERT_EQ(ReplayDifference(record, canvas), "");
    }
}

// A held point moved `moves` times: to and fro by a pixel, or round a
// circle of 96 steps so that every move finds a new place.
struct Drag {
    const char* name;
    bool around;
    friend void PrintTo(const Drag& drag, std::ostream* out) { *out << drag.name; }
};

class HeldPoint : public PlayedFigure, public ::testing::WithParamInterface<Drag> {
protected:
    // The record's memory after the drag, and the drag checked for its pixels.
    std::size_t MemoryAfter(int moves) {
        ResetControlPointTable();
        FigurePlayer player(631, 435);
        DrawingRecord record(player.Canvas());
        for (const FigureAction& action :
             Script("points 100,300 150,100 250,80 300,200 400,100 500,300 450,380\n"
                    "press Control polygon\npress Draw Bézier curve\n")) {
            player.Play(action);
        }
        TCanvas& canvas = player.Canvas();
        RunMousePress(canvas, 300, 200);
        for (int move = 0; move < moves; ++move) {
            const double angle = 2 * 3.14159265358979 * (move % 96) / 96;
            const TPoint to = GetParam().around
                                  ? TPoint{300 + static_cast<int>(40 * std::cos(angle)),
                                           200 + static_cast<int>(40 * std::sin(angle))}
                                  : TPoint{300 + (move & 1), 200};
            RunMouseMove(canvas, to.X, to.Y);
        }
        EXPECT_EQ(ReplayDifference(record, canvas), "");
        return record.MemoryBytes();
    }
};

TEST_P(HeldPoint, RecordStaysTheSameSizeHoweverLongTheDrag) {
    const std::size_t shortDrag = MemoryAfter(480);
    const std::size_t longDrag = MemoryAfter(4800);
    EXPECT_LT(std::max(shortDrag, longDrag) - std::min(shortDrag, longDrag), 2u << 20)
        << shortDrag << " bytes after 480 moves, " << longDrag << " after 4800";
    // Every move adds two traces of hundreds of vertices: unbounded, 4800
    // moves would hold tens of megabytes.
    EXPECT_LT(longDrag, 4u << 20);
}

INSTANTIATE_TEST_SUITE_P(Drags, HeldPoint,
                         ::testing::Values(Drag{"ToAndFro", false}, Drag{"Around", true}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
