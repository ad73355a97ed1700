// Undo and redo by replay: after each, the drawing area, its record and the
// field are what a fresh player makes of the session's record, and redo
// gives back what undo took.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "commands/PanelControls.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/HeadlessWindow.h"

namespace {

// What SameFigure compares: the area's size, its Width × Height pixels in row order, and the
// field's text.
struct Snapshot {
    int width;
    int height;
    std::vector<RasterPixel> pixels;
    std::string field;
};

// The pixels are copied into the vector, so the snapshot keeps what the area showed even after
// later calls repaint or resize it.
Snapshot Take(HeadlessWindow& window) {
    TCanvas& area = window.Area();
    const RasterPixel* bits = area.Bits();
    return {area.Width(), area.Height(),
            std::vector<RasterPixel>(bits, bits + std::size_t(area.Width()) * area.Height()),
            window.FieldText()};
}

::testing::AssertionResult SameFigure(const Snapshot& expected, const Snapshot& actual) {
    // Sizes are compared first because the loop below reads actual.pixels through expected's
    // count, which stays in range only when both sizes agree.
    if (expected.width != actual.width || expected.height != actual.height) {
        return ::testing::AssertionFailure()
               << "size " << actual.width << " x " << actual.height << ", not " << expected.width
               << " x " << expected.height;
    }
    // A flat index goes back to a point through the width: in a 631-wide area, index 1263 is pixel
    // (1, 2).
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
        if (expected.pixels[i] != actual.pixels[i]) {
            return ::testing::AssertionFailure()
                   << "pixel (" << i % expected.width << ", " << i / expected.width << ") differs";
        }
    }
    // The field is compared only once every pixel agrees, so a failure reports the first
    // difference in the order size, pixels, field.
    if (expected.field != actual.field) {
        return ::testing::AssertionFailure()
               << "field \"" << actual.field << "\", not \"" << expected.field << "\"";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameRecord(const DrawingRecord& expected, const DrawingRecord& actual) {
    const auto a = expected.Shown();
    const auto b = actual.Shown();
    // The counts must match before the loop, since each b[i] is read by a's index and std::equal
    // and memcmp read b's elements over a's length.
    if (a.size() != b.size()) {
        return ::testing::AssertionFailure() << b.size() << " shapes, not " << a.size();
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool same =
            a[i].kind == b[i].kind && a[i].pen == b[i].pen && a[i].brush == b[i].brush &&
            a[i].pixels.size() == b[i].pixels.size() &&
            std::equal(a[i].pixels.begin(), a[i].pixels.end(), b[i].pixels.begin()) &&
            a[i].dropped.size() == b[i].dropped.size() &&
            std::memcmp(a[i].dropped.data(), b[i].dropped.data(), a[i].dropped.size_bytes()) == 0;
        if (!same) {
            return ::testing::AssertionFailure() << "shape " << i << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// What a fresh player, from the start-up state, makes of the window's
// record; the table is left as the window has it.
::testing::AssertionResult ReplaysToItsRecord(HeadlessWindow& window) {
    // The fresh player works on the same control-point table the window uses, so the window's
    // table is saved here and put back before the window is read.
    const ModelState kept = SaveModel();
    ResetControlPointTable();
    // SameFigure compares sizes, so a record with no resize replays to the window only if the
    // window's area also starts at 631 x 435.
    FigurePlayer fresh(631, 435);
    // Built on the fresh canvas before any call is played, so it can hold the shapes of the whole
    // replay for the comparison with window.drawing.
    DrawingRecord drawing(fresh.Canvas());
    const SessionRecord& record = window.history.Record();
    // From {} to End() covers the record's calls from its start, and they are played in order.
    record.ForEachCall({}, record.End(), [&](const HandlerCall& call) { fresh.Call(call); });
    Snapshot expected{
        fresh.Canvas().Width(), fresh.Canvas().Height(),
        std::vector<RasterPixel>(fresh.Canvas().Bits(),
                                 fresh.Canvas().Bits() +
                                     std::size_t(fresh.Canvas().Width()) * fresh.Canvas().Height()),
        fresh.FieldText()};
    // The table as the replay left it is kept for the comparison below; RestoreModel then gives
    // Take and the record check the window's own table.
    const ModelState model = SaveModel();
    RestoreModel(kept);
    const ::testing::AssertionResult figure = SameFigure(expected, Take(window));
    if (!figure) {
        return figure;
    }
    // model is the replay's table and kept is the window's, so a difference means undo or redo
    // left the table out of step with the record.
    if (model != kept) {
        return ::testing::AssertionFailure() << "the control-point table differs";
    }
    return SameRecord(drawing, window.drawing);
}

// The table is emptied before and after each test, so no test starts with points another one left.
class SessionHistoryTest : public ::testing::Test {
protected:
    void SetUp() override { ResetControlPointTable(); }
    void TearDown() override { ResetControlPointTable(); }
};

// Random sessions of every kind of call, undone and redone at random, with
// checkpoints at every gesture or after 2 ms or 0.1 ms of handler time, and
// memory for many, a few or none past the first and the latest.
TEST_F(SessionHistoryTest, UndoAndRedoReplayToTheFigureOfTheRecord) {
    // checkpointEvery counts handler time in nanoseconds (2'000'000 for 2 ms, 100'000 for 0.1 ms),
    // and 1 gives a checkpoint at every gesture.
    struct Case {
        unsigned seed;
        std::int64_t checkpointEvery;
        std::size_t checkpointBytes;
    } cases[] = {{1, 1, std::size_t{1} << 30},
                 {2, 2'000'000, std::size_t{1} << 30},
                 {3, 1, 3'500'000},
                 {4, 100'000, 0}};
    const char* texts[] = {"", "1", "2", "3", "12", "x", "7"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        ResetControlPointTable();
        HeadlessWindow window(c.checkpointEvery, c.checkpointBytes);
        std::mt19937 random(c.seed);
        // below(n) gives 0 to n-1 from the seeded generator, so each case plays the same session
        // on every run; anywhere gives x from -30 to 669 and y from -30 to 469, so some points
        // fall outside the area.
        auto below = [&](int n) { return static_cast<int>(random() % unsigned(n)); };
        auto anywhere = [&] { return TPoint{below(700) - 30, below(500) - 30}; };
        for (int step = 0; step < 160; ++step) {
            SCOPED_TRACE(step);
            // Out of nine outcomes, two are clicks, one a drag, one a button, one a text, one a
            // resize or a lone move, two an undo and one a redo.
            switch (below(9)) {
            case 0:
            case 1:
                window.Click(anywhere());
                break;
            case 2: {
                // Indexes 1 to PointCount are read, so when points exist a drag starts on one of
                // them; otherwise it starts anywhere.
                const TPoint grab =
                    PointCount > 0 ? ControlPoints[1 + below(PointCount)] : anywhere();
                window.Do(HandlerCall::Pointer(HandlerCall::Down, grab));
                // Between one and twelve moves, each followed by a resize one time in twenty, so
                // resizes also land inside gestures.
                for (int move = below(12); move >= 0; --move) {
                    window.Do(HandlerCall::Pointer(HandlerCall::Move, anywhere()));
                    if (below(20) == 0) {
                        window.Do(HandlerCall::AreaSize(400 + below(300), 300 + below(200)));
                    }
                }
                window.Do(HandlerCall::Pointer(HandlerCall::Up, anywhere()));
                break;
            }
            case 3:
                // Casts 0 to 8, so one of the first nine PanelCommand values is pressed.
                window.Do(HandlerCall::Button(static_cast<PanelCommand>(below(9))));
                break;
            case 4:
                window.Do(HandlerCall::FieldText(texts[below(7)]));
                break;
            case 5:
                window.Do(below(4) == 0 ? HandlerCall::AreaSize(400 + below(300), 300 + below(200))
                                        : HandlerCall::Pointer(HandlerCall::Move, anywhere()));
                break;
            case 6:
            case 7: {
                // Taken before the undo, so a redo can be checked to bring back exactly this.
                const Snapshot before = Take(window);
                if (window.history.Undo()) {
                    ASSERT_TRUE(ReplaysToItsRecord(window));
                    if (below(2) == 0) {
                        ASSERT_TRUE(window.history.Redo());
                        ASSERT_TRUE(SameFigure(before, Take(window)));
                        ASSERT_TRUE(ReplaysToItsRecord(window));
                    }
                } else {
                    // An undo that returns false must also report nothing to undo and leave the
                    // figure untouched.
                    ASSERT_FALSE(window.history.CanUndo());
                    ASSERT_TRUE(SameFigure(before, Take(window)));
                }
                break;
            }
            case 8:
                if (window.history.Redo()) {
                    ASSERT_TRUE(ReplaysToItsRecord(window));
                }
                break;
            }
            // With two checkpoints or fewer the bound is SIZE_MAX, so the first and the latest are
            // always allowed; past that, memory must stay within checkpointBytes, so with 0 bytes
            // the check passes only while at most two are kept.
            ASSERT_LE(window.history.CheckpointBytes(),
                      std::max(c.checkpointBytes,
                               window.history.Checkpoints() <= 2 ? SIZE_MAX : std::size_t{0}));
        }
        // Undoing everything and then redoing everything must each still replay to the record.
        while (window.history.Undo()) {
        }
        ASSERT_TRUE(ReplaysToItsRecord(window));
        while (window.history.Redo()) {
        }
        ASSERT_TRUE(ReplaysToItsRecord(window));
    }
}

TEST_F(SessionHistoryTest, NothingToUndoOrRedoChangesNothing) {
    HeadlessWindow window(1);
    EXPECT_FALSE(window.history.Undo());
    EXPECT_FALSE(window.history.Redo());
    // After a click with nothing undone, Redo returns false and changes nothing.
    window.Click({100, 100});
    const Snapshot clicked = Take(window);
    EXPECT_FALSE(window.history.Redo());
    EXPECT_TRUE(SameFigure(clicked, Take(window)));

    // A press still held is no gesture yet.
    window.Do(HandlerCall::Pointer(HandlerCall::Down, {200, 200}));
    const Snapshot held = Take(window);
    EXPECT_FALSE(window.history.Undo());
    EXPECT_TRUE(SameFigure(held, Take(window)));
    window.Do(HandlerCall::Pointer(HandlerCall::Up, {200, 200}));
    // Once released, the press and release form one gesture, and undoing it returns to the figure
    // after the click.
    EXPECT_TRUE(window.history.Undo());
    EXPECT_TRUE(SameFigure(clicked, Take(window)));
}

TEST_F(SessionHistoryTest, OneGestureIsUndoneAtATime) {
    HeadlessWindow window(1);
    for (const TPoint point : {TPoint{100, 300}, TPoint{200, 100}, TPoint{300, 300}}) {
        window.Click(point);
    }
    window.Do(HandlerCall::Button(PanelCommand::ControlPolygon));
    // A drag, with a resize while it holds the point.
    window.Do(HandlerCall::Pointer(HandlerCall::Down, {200, 100}));
    window.Do(HandlerCall::Pointer(HandlerCall::Move, {250, 120}));
    window.Do(HandlerCall::AreaSize(500, 400));
    window.Do(HandlerCall::Pointer(HandlerCall::Move, {260, 130}));
    window.Do(HandlerCall::Pointer(HandlerCall::Up, {260, 130}));
    // Texts in a row are one edit, moves between them too; a resize ends it.
    window.Do(HandlerCall::FieldText(""));
    window.Do(HandlerCall::FieldText("2"));
    window.Do(HandlerCall::Pointer(HandlerCall::Move, {5, 5}));
    window.Do(HandlerCall::FieldText("23"));
    window.Do(HandlerCall::AreaSize(520, 400));
    window.Do(HandlerCall::FieldText("2"));
    const Snapshot done = Take(window);

    ASSERT_TRUE(window.history.Undo());
    // Undoing the lone "2" after the resize brings back what the earlier edit left.
    EXPECT_EQ(window.FieldText(), "3"); // "23", made the last point by its handler
    ASSERT_TRUE(window.history.Undo());
    EXPECT_EQ(window.FieldText(), "4");
    // The resize made during the drag is not undone with it, so the point returns while the area
    // keeps its new size.
    ASSERT_TRUE(window.history.Undo()); // the drag; its resize stays
    EXPECT_EQ(ControlPoints[2], (TPoint{200, 100}));
    std::vector<TPoint> sizes;
    const SessionRecord& record = window.history.Record();
    record.ForEachCall({}, record.End(), [&sizes](const HandlerCall& call) {
        if (call.kind == HandlerCall::Size) {
            sizes.push_back(call.at);
        }
    });
    // Both resizes are still in the record after the drag's undo: 500 x 400 from inside the drag
    // and 520 x 400 from between the texts.
    EXPECT_EQ(sizes, (std::vector<TPoint>{{500, 400}, {520, 400}}));
    ASSERT_TRUE(window.history.Undo());
    // The button was undone just above; each further undo removes one click, leaving 2, 1 and then
    // 0 points.
    for (int left = 2; left >= 0; --left) {
        ASSERT_TRUE(window.history.Undo());
        EXPECT_EQ(PointCount, left);
    }
    EXPECT_FALSE(window.history.Undo());
    EXPECT_TRUE(ReplaysToItsRecord(window));

    // Seven gestures were undone: three clicks, the button, the drag, the text edit and the last
    // text, so seven redos bring them all back and an eighth fails.
    for (int gesture = 0; gesture < 7; ++gesture) {
        ASSERT_TRUE(window.history.Redo());
    }
    EXPECT_FALSE(window.history.Redo());
    EXPECT_TRUE(SameFigure(done, Take(window)));
    EXPECT_TRUE(ReplaysToItsRecord(window));

    // A new gesture forgets what was undone.
    ASSERT_TRUE(window.history.Undo());
    // The click after an undo must discard the undone gesture, and the record must still replay to
    // the figure.
    window.Click({300, 300});
    EXPECT_FALSE(window.history.CanRedo());
    EXPECT_TRUE(ReplaysToItsRecord(window));
}

TEST_F(SessionHistoryTest, RestartGoesBackToTheStartAndForgetsTheCalls) {
    HeadlessWindow window(1);
    const Snapshot start = Take(window);
    window.Click({100, 300});
    window.Do(HandlerCall::FieldText("2"));
    window.Do(HandlerCall::Button(PanelCommand::BezierCurve));
    // Restart returns to the snapshot taken before any call, empties the record, leaves nothing to
    // undo and clears the points.
    window.history.Restart();
    EXPECT_TRUE(SameFigure(start, Take(window)));
    EXPECT_EQ(window.history.Record().Calls(), 0U);
    EXPECT_FALSE(window.history.CanUndo());
    EXPECT_EQ(PointCount, 0);
}

} // namespace
