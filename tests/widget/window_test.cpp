// The main window: its components, layout, captions, tab order, its size
// against the raster's, and the mouse reaching the placing and grabbing
// handlers.
#include <gtest/gtest.h>

#include <span>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <climits>
#include <cstdint>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

#include "app/RasterLimit.h"
#include "model/ControlPointTable.h"
#include "tests/support/FormFixture.h"
#include "tests/support/PixelPicture.h"

namespace {

class Window : public FormFixture {};

TEST_F(Window, HasItsCaptionAndClientSize) {
    EXPECT_EQ(form->windowTitle(), "Marovel");
    EXPECT_EQ(form->ClientWidth(), 758);
    EXPECT_EQ(form->ClientHeight(), 435);
    EXPECT_EQ(form->Canvas.Width(), 631);
    EXPECT_EQ(form->Canvas.Height(), 435);
    EXPECT_EQ(form->Panel1->geometry(), QRect(631, 0, 127, 435));
}

TEST_F(Window, ControlsSitOnThePanelWithTheirCaptions) {
    for (const PanelControl& control : PanelControls) {
        SCOPED_TRACE(control.objectName);
        QWidget* widget = form->findChild<QWidget*>(control.objectName);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), form->Panel1);
        const ControlGeometry& place = control.geometry;
        EXPECT_EQ(widget->geometry(), QRect(place.Left, place.Top, place.Width, place.Height));
        if (control.command) {
            auto* pushButton = qobject_cast<QPushButton*>(widget);
            ASSERT_NE(pushButton, nullptr);
            EXPECT_EQ(pushButton->text(), QString::fromUtf8(control.caption));
        }
    }
    auto* field = form->findChild<QLineEdit*>("editdiscrim");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "4");
}

// The label is centred in the contents rectangle and clipped to it: a
// caption wider than that loses the edges of its first and last letters.
TEST_F(Window, EveryCaptionFitsItsButton) {
    const QList<QPushButton*> buttons = form->Panel1->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 9);
    for (const QPushButton* button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics = button->fontMetrics();
        EXPECT_EQ(button->font().pixelSize(), 11);
        EXPECT_LE(metrics.horizontalAdvance(button->text()), contents.width());
        EXPECT_LE(metrics.height(), contents.height());
    }
}

TEST_F(Window, TabOrderFollowsTheNumberingNotTheScreen) {
    const QStringList tabOrder = TabOrder();
    for (qsizetype i = 1; i < tabOrder.size(); ++i) {
        SCOPED_TRACE(tabOrder[i - 1].toStdString());
        QWidget* from = form->findChild<QWidget*>(tabOrder[i - 1]);
        ASSERT_NE(from, nullptr);
        QWidget* next = from->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus)) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next->objectName(), tabOrder[i]);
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

// The process's address space, held to what it maps now and `more` bytes,
// until destroyed.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t more) {
        getrlimit(RLIMIT_AS, &old_);
        rlimit limit = old_;
        limit.rlim_cur = MappedBytes() + more;
        setrlimit(RLIMIT_AS, &limit);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &old_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    static rlim_t MappedBytes() {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmSize:", 0) == 0) {
                return std::stoull(line.substr(7)) * 1024;
            }
        }
        ADD_FAILURE() << "no VmSize in /proc/self/status";
        return RLIM_INFINITY;
    }
    rlimit old_{};
};

// Resizes whose raster finds no memory: the raster keeps its size and its
// figure, "Out of memory." is shown for each, but not again for those the
// window system makes while the box is up, and the next size there is
// memory for is taken.
TEST_F(Window, AResizeWithNoMemoryForItsRasterKeepsTheRaster) {
    Click(100, 100);
    {
        const AddressSpaceLimit limit(std::uint64_t{64} << 20);
        // A raster of 256 MB; while its box is up, the edge is dragged on.
        SetErrorBox([this](const std::string& message) {
            errors.push_back(message);
            form->resize(TForm1::PanelWidth + 7900, 7900);
        });
        form->resize(TForm1::PanelWidth + 8000, 8000);
        form->resize(TForm1::PanelWidth + 7000, 7000);
    }
    EXPECT_EQ(errors, std::vector<std::string>(2, "Out of memory."));
    EXPECT_EQ(form->Canvas.Width(), 631);
    EXPECT_EQ(form->Canvas.Height(), 435);
    EXPECT_TRUE(ShowsPicture(form->Canvas, 98, 98, BlackMark));

    form->resize(900, 500);
    QApplication::processEvents();
    EXPECT_EQ(form->Canvas.Width(), 773);
    EXPECT_EQ(form->Canvas.Height(), 500);
    EXPECT_TRUE(ShowsPicture(form->Canvas, 98, 98, BlackMark));
}

TEST_F(Window, ClickPlacesAPointWhereTheButtonIsReleased) {
    Press(100, 100);
    Release(120, 110);
    EXPECT_EQ(PointCount, 1);
    EXPECT_EQ(ControlPoints[1], (TPoint{120, 110}));
    EXPECT_TRUE(ShowsPicture(form->Canvas, 118, 108, BlackMark));
}

TEST_F(Window, PressAndReleaseOnAPointTurnItRedThenBlack) {
    Click(100, 100);
    Press(101, 99);
    EXPECT_TRUE(ShowsPicture(form->Canvas, 98, 98, RedMark));
    Release(101, 99);
    EXPECT_TRUE(ShowsPicture(form->Canvas, 98, 98, BlackMark));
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
    EXPECT_TRUE(ShowsPicture(form->Canvas, 98, 98, BlackMark));
}

TEST_F(Window, PressOnThePanelReachesNoMouseHandler) {
    SendMouse(form->Panel1, QEvent::MouseButtonPress, {60, 300}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(form->Panel1, QEvent::MouseButtonRelease, {60, 300}, Qt::LeftButton, Qt::NoButton);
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
