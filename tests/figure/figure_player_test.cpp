// The figure player: what stops a script and what lets it go on, and the
// moves of a drag told as they are played.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "model/ControlPointTable.h"
#include "platform/ErrorReporting.h"
#include "script/FigurePlayer.h"
#include "script/FigureScript.h"
#include "tests/support/CoreFixture.h"

namespace {

class FigurePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetControlPointTable();
        SetErrorBox([this](const std::string& message) { shown.push_back(message); });
    }
    void TearDown() override { SetErrorBox(nullptr); }

    void PlayScript(const char* script) {
        for (const FigureAction& action : ParseFigureScript(script)) {
            player.Play(action);
        }
    }

    FigurePlayer player{631, 435};
    std::vector<std::string> shown;
};

// Memory that runs out while a handler draws, here in the canvas's listener
// as in the drawing record, is no error of the figure's: it stops the play
// and shows nothing, where an arithmetic error is shown and play goes on.
TEST_F(FigurePlayerTest, OutOfMemoryInAHandlerStopsThePlay) {
    struct OutOfMemory : CanvasListener {
        void OnEllipse(const TRect&) override { throw std::bad_alloc(); }
    } listener;
    player.Canvas().SetListener(&listener);
    EXPECT_THROW(PlayScript("click 100 100"), std::bad_alloc);
    player.Canvas().SetListener(nullptr);
    EXPECT_TRUE(shown.empty());

    ResetControlPointTable();
    // The discriminant of the eighth point of eight fails at its first sample.
    PlayScript("points 100,300 150,100 250,80 300,200 400,100 500,300 450,380\n"
               "press Close polygon\nfield 8\npress Discriminant\npress Clear all\n"
               "click 300 300");
    EXPECT_EQ(shown, (std::vector<std::string>{"Invalid floating point operation."}));
    EXPECT_EQ(PointCount, 1) << "the script went on after the error";
}

TEST_F(FigurePlayerTest, TellsEachMoveOfADrag) {
    std::vector<std::pair<int, int>> told;
    player.ReportDragMoves([&told](int move, int moves) { told.emplace_back(move, moves); });
    PlayScript("click 10 10\ndrag 10 10 40 40 3\nclick 50 50");
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

// An animation gets a frame after each event, so what counts as one sets
// its timing: a click once released, a button, the field's emptying and
// each character typed (a UTF-8 character is one), the press, each move
// and the release of a drag, whether or not they reach the drawing area.
TEST_F(FigurePlayerTest, TellsEachEventAndEachPause) {
    std::vector<std::string> told; // the points after each event, and the pauses
    player.ReportEvents([&told] { told.push_back(std::to_string(PointCount)); });
    player.ReportPauses(
        [&told](double seconds) { told.push_back(std::to_string(seconds) + " s"); });
    PlayScript("click 10 10\npause 0.5\npoints 20,20 -5,-5\ndrag 10 10 40 40 2\n"
               "field 1\u00e92\npress Clear all\npause 60");
    EXPECT_EQ(told, (std::vector<std::string>{"1", "0.500000 s", "2", "2", // points
                                              "2", "2", "2", "2",          // drag
                                              "2", "2", "2", "2",          // field
                                              "0", "60.000000 s"}));
}

// What the window recorded reached its handlers already decided: a press
// off the drawing area, which a click there never makes, and a release
// with nothing held (which places a point) reach them as they stand, and
// each is one event.
TEST_F(FigurePlayerTest, RecordedCallsReachTheHandlersAsTheyStand) {
    int events = 0;
    player.ReportEvents([&events] { ++events; });
    PlayScript("click 700 10");
    EXPECT_EQ(PointCount, 0) << "a click off the drawing area reaches nothing";
    EXPECT_EQ(events, 1);
    PlayScript("down 700 10\nup 700 10\nmove 20 20\nup 20 20");
    EXPECT_EQ(PointCount, 2);
    EXPECT_EQ(ControlPoints[1], (TPoint{700, 10}));
    EXPECT_EQ(ControlPoints[2], (TPoint{20, 20}));
    EXPECT_EQ(events, 5);
    PlayScript("points 30,30 40,40\ntext 3");
    EXPECT_EQ(DiscriminantIndex, 3);
    EXPECT_EQ(events, 8) << "the field's text set at once is one change";
    PlayScript("size 300 200\nsize 0 0\nsize 300 200");
    EXPECT_EQ(player.Canvas().Width(), 300);
    EXPECT_EQ(player.Canvas().Height(), 200);
    EXPECT_EQ(events, 11);
}

} // namespace
