// The main window: its components, layout, captions, tab order, its size
// against the raster's, and the mouse reaching the placing and grabbing
// handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <climits>
#include <utility>

#include "app/RasterLimit.h"
#include "model/ControlPointTable.h"
#include "tests/support/FormFixture.h"
#include "tests/support/PixelPicture.h"

namespace {

class Window : public FormFixture {};

struct ControlCase {
    const char* name;
    QRect geometry; // relative to the panel
    const char* caption;
};

TEST_F(Window, HasItsCaptionAndClientSize) {
    EXPECT_EQ(form->windowTitle(), "Marovel");
    EXPECT_EQ(form->ClientWidth(), 758);
    EXPECT_EQ(form->ClientHeight(), 435);
    EXPECT_EQ(form->Canvas.Width(), 631);
    EXPECT_EQ(form->Canvas.Height(), 435);
    EXPECT_EQ(form->Panel1->geometry(), QRect(631, 0, 127, 435));
}

TEST_F(Window, ControlsSitOnThePanelWithTheirCaptions) {
    const ControlCase controls[] = {
        {"Button1", {14, 24, 100, 25}, "Control polygon"},
        {"Button3", {14, 48, 100, 25}, "Close polygon"},
        {"Button4", {14, 72, 100, 25}, "Clear last point"},
        {"Button6", {14, 96, 100, 25}, "Convex hull"},
        {"Button5", {16, 144, 97, 25}, "Draw B\u00e9zier curve"},
        {"Button7", {16, 168, 97, 25}, "Discriminant"},
        {"Button8", {8, 232, 113, 33}, "Draw n-1 Bezier curves"},
        {"Button10", {32, 360, 75, 25}, "loops"},
        {"Button2", {16, 392, 97, 25}, "Clear all"},
    };
    for (const ControlCase& c : controls) {
        SCOPED_TRACE(c.name);
        auto* button = form->findChild<QPushButton*>(c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget(), form->Panel1);
        EXPECT_EQ(button->geometry(), c.geometry);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
    }
    auto* field = form->findChild<QLineEdit*>("editdiscrim");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->parentWidget(), form->Panel1);
    EXPECT_EQ(field->geometry(), QRect(40, 200, 49, 21));
    EXPECT_EQ(field->text(), "4");
}

TEST_F(Window, TabOrderFollowsTheNumberingNotTheScreen) {
    for (qsizetype i = 1; i < kTabOrder.size(); ++i) {
        SCOPED_TRACE(kTabOrder[i - 1].toStdString());
        QWidget* from = form->findChild<QWidget*>(kTabOrder[i - 1]);
        ASSERT_NE(from, nullptr);
        QWidget* next = from->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus)) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next->objectName(), kTabOrder[i]);
    }
}

TEST_F(Window, PanelKeepsItsWidthAgainstTheRightEdgeWhenResized) {
    form->resize(900, 500);
    QApplication::processEvents();
    EXPECT_EQ(form->Panel1->geometry(), QRect(773, 0, 127, 500));
    EXPECT_EQ(form->Canvas.Width(), 773);
    EXPECT_EQ(form->Canvas.Height(), 500);
    EXPECT_EQ(form->Canvas.Pixel(772, 499), clWhite);
}

// The window may grow only as far as its drawing area can show the raster,
// whose size stops at the larger of the largest screen and 8192 x 8192.
TEST_F(Window, GrowsNoFurtherThanTheLargestRaster) {
    form->resize(65535, 65535);
    QApplication::processEvents();
    const QSize raster = LargestRaster();
    EXPECT_EQ(form->Canvas.Width(), raster.width());
    EXPECT_EQ(form->Canvas.Height(), raster.height());
    EXPECT_EQ(form->ClientWidth() - TForm1::PanelWidth, raster.width());
    EXPECT_EQ(form->ClientHeight(), raster.height());
}

// A window forced past its maximum size by the window system: beyond the
// raster the drawing area is white, and clicks there reach the table but
// draw nothing.
TEST_F(Window, BeyondTheRasterTheDrawingAreaIsWhite) {
    form->Canvas.SetSizeLimit(300, 200);
    form->Canvas.Brush.Color = clBlack;
    form->Canvas.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    form->Canvas.Brush.Color = clWhite;
    Click(500, 300);
    EXPECT_EQ(ControlPoints[1], (TPoint{500, 300}));
    EXPECT_TRUE(errors.empty());

    const QImage shown = form->findChild<QWidget*>("DrawingArea")->grab().toImage();
    EXPECT_EQ(FromRasterPixel(shown.pixel(299, 199)), clBlack);
    EXPECT_EQ(FromRasterPixel(shown.pixel(300, 199)), clWhite);
    EXPECT_EQ(FromRasterPixel(shown.pixel(299, 200)), clWhite);
    EXPECT_EQ(FromRasterPixel(shown.pixel(498, 298)), clWhite)
        << "the mark of the point at (500, 300)";
}

TEST_F(Window, ClickPlacesAPointWhereTheButtonIsReleased) {
    Press(100, 100);
    Release(120, 110);
    EXPECT_EQ(PointCount, 1);
    EXPECT_EQ(ControlPoints[1], (TPoint{120, 110}));
    EXPECT_TRUE(ShowsPicture(form->Canvas, 118, 108, {".##.", "#..#", "#..#", ".##."}));
}

TEST_F(Window, PressAndReleaseOnAPointTurnItRedThenBlack) {
    Click(100, 100);
    Press(101, 99);
    EXPECT_TRUE(ShowsPicture(form->Canvas, 98, 98, {".RR.", "R..R", "R..R", ".RR."}));
    Release(101, 99);
    EXPECT_TRUE(ShowsPicture(form->Canvas, 98, 98, {".##.", "#..#", "#..#", ".##."}));
    EXPECT_EQ(PointCount, 1);
}

TEST_F(Window, RightButtonActsLikeTheLeft) {
    Click(100, 100, Qt::RightButton);
    EXPECT_EQ(PointCount, 1);
    Press(100, 100, Qt::MiddleButton);
    EXPECT_FALSE(NothingGrabbed);
    Release(100, 100, Qt::MiddleButton);
    EXPECT_TRUE(NothingGrabbed);
}

// The back, forward and other extra buttons reach neither the press nor the
// release handler: they place nothing, grab nothing and drop nothing.
TEST_F(Window, ExtraButtonsNeitherPlaceNorGrab) {
    const std::pair<const char*, Qt::MouseButton> extras[] = {
        {"back (X button 8)", Qt::BackButton},    {"forward (X button 9)", Qt::ForwardButton},
        {"X button 10", Qt::TaskButton},          {"X button 11", Qt::ExtraButton4},
        {"the last Qt names", Qt::ExtraButton24},
    };
    Click(100, 100);
    for (const auto& [name, button] : extras) {
        SCOPED_TRACE(name);
        Click(200, 200, button);
        EXPECT_EQ(PointCount, 1);
        Press(100, 100, button);
        EXPECT_TRUE(NothingGrabbed);
        Release(100, 100, button);

        Press(100, 100);
        Click(300, 300, button);
        EXPECT_FALSE(NothingGrabbed) << "the left button still holds the point";
        EXPECT_EQ(PointCount, 1);
        Release(100, 100);
    }
    EXPECT_TRUE(ShowsPicture(form->Canvas, 198, 198, {"....", "....", "....", "...."}));
}

TEST_F(Window, DoubleClickPlacesThenGrabsAndDrops) {
    Click(100, 100);
    DoubleClickPress(100, 100);
    EXPECT_FALSE(NothingGrabbed) << "the second press grabs the new point";
    Release(100, 100);
    EXPECT_EQ(PointCount, 1);
    EXPECT_TRUE(ShowsPicture(form->Canvas, 98, 98, {".##.", "#..#", "#..#", ".##."}));
}

TEST_F(Window, PressOnThePanelReachesNoMouseHandler) {
    SendMouse(form->Panel1, QEvent::MouseButtonPress, 60, 300, Qt::LeftButton, Qt::LeftButton);
    SendMouse(form->Panel1, QEvent::MouseButtonRelease, 60, 300, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(PointCount, 0);
}

TEST_F(Window, PointsBeyondTheDrawingAreaAreKeptButNotShown) {
    Press(100, 100);
    Release(700, 100); // released over the panel after a drag from the drawing area
    EXPECT_EQ(PointCount, 1);
    EXPECT_EQ(ControlPoints[1], (TPoint{700, 100}));
    EXPECT_EQ(form->Canvas.Width(), 631);
}

} // namespace
