// On a scaled screen the panel follows Qt's layout in logical pixels while
// the drawing stays in device pixels: the raster is the view's size in
// device pixels, a click marks the device pixel under the pointer, and the
// view shows the raster one to one, with no resampling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>

#include "app/CanvasView.h"
#include "model/ControlPointTable.h"
#include "tests/support/FormFixture.h"
#include "tests/support/PixelPicture.h"

namespace {

class HighDpi : public FormFixture {
protected:
    qreal Ratio() const { return form->devicePixelRatioF(); }

    void ClickAt(QPointF logical) {
        SendMouse(DrawingArea(), QEvent::MouseButtonPress, logical, Qt::LeftButton, Qt::LeftButton);
        SendMouse(DrawingArea(), QEvent::MouseButtonRelease, logical, Qt::LeftButton, Qt::NoButton);
    }

    QImage Grabbed() const { return DrawingArea()->grab().toImage(); }

    // What the window's backing store holds of the drawing area.
    QImage Stored() const {
        QPaintDevice* store = form->backingStore()->paintDevice();
        EXPECT_EQ(store->devType(), QInternal::Image);
        return static_cast<const QImage*>(store)->copy(0, 0, form->Canvas.Width(),
                                                       form->Canvas.Height());
    }
};

TEST_F(HighDpi, RunsAtTheRatioOfItsScaleFactor) {
    EXPECT_DOUBLE_EQ(Ratio(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
}

TEST_F(HighDpi, PanelKeepsItsLogicalLayoutAndTheRasterIsTheViewInDevicePixels) {
    EXPECT_EQ(form->Panel1->geometry(), QRect(631, 0, 127, 435));
    EXPECT_EQ(form->Button2->geometry(), QRect(16, 392, 97, 25));
    const QPixmap view = DrawingArea()->grab();
    EXPECT_EQ(view.devicePixelRatio(), Ratio());
    EXPECT_EQ(form->Canvas.Width(), view.width());
    EXPECT_EQ(form->Canvas.Height(), view.height());
    EXPECT_EQ(form->ClientWidth(), form->grab().width()) << "the client area in device pixels";
    EXPECT_EQ(form->ClientHeight(), form->grab().height());
}

struct LogicalClick {
    const char* name;
    QPointF at; // logical pixels in the drawing area
};

// Each click lands in the device pixel whose square holds the pointer, and
// its mark is the same few device pixels at every ratio.
TEST_F(HighDpi, ClickMarksTheDevicePixelUnderThePointer) {
    const LogicalClick clicks[] = {
        {"whole logical pixel", {100, 100}},
        {"centre of a logical pixel", {100.5, 60.5}},
        {"odd logical pixel", {201, 33}},
        {"a quarter into a pixel", {200.75, 33.25}},
        {"near the bottom-left corner", {3.5, 431.5}},
    };
    for (const LogicalClick& click : clicks) {
        SCOPED_TRACE(click.name);
        ClickButton("Button2"); // clear all
        ClickAt(click.at);
        ASSERT_EQ(PointCount, 1);
        const TPoint placed = ControlPoints[1];
        const qreal r = Ratio();
        EXPECT_LE(placed.X / r, click.at.x());
        EXPECT_LT(click.at.x(), (placed.X + 1) / r);
        EXPECT_LE(placed.Y / r, click.at.y());
        EXPECT_LT(click.at.y(), (placed.Y + 1) / r);
        EXPECT_TRUE(ShowsPicture(form->Canvas, placed.X - 2, placed.Y - 2, BlackMark));
        EXPECT_TRUE(ShowsCanvas(Grabbed()));
    }
}

// The window system reports the pointer's device pixel divided by the ratio:
// Qt keeps that in the event's position in the window and rounds the
// position in the widget to a whole logical pixel. The reported pixel is
// the one marked, also where the rounded position lies in its neighbour.
TEST_F(HighDpi, ClickAtAReportedDevicePixelMarksThatPixel) {
    const TPoint devicePixels[] = {{85, 209}, {286, 110}, {301, 61}, {0, 0}, {601, 433}};
    for (const TPoint& pixel : devicePixels) {
        SCOPED_TRACE(testing::Message() << pixel.X << ", " << pixel.Y);
        ClickButton("Button2");
        const QPointF inWindow(pixel.X / Ratio(), pixel.Y / Ratio());
        const QPointF rounded = inWindow.toPoint();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(
                type, rounded, inWindow, DrawingArea()->mapToGlobal(rounded), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(DrawingArea(), &event);
        }
        ASSERT_EQ(PointCount, 1);
        EXPECT_EQ(ControlPoints[1], pixel);
    }
}

// One-pixel lines at odd device positions, where a logical pixel at ratio
// 1.5 covers a pixel and a half, come through pixel for pixel.
TEST_F(HighDpi, ViewShowsTheRasterOneToOne) {
    TCanvas& canvas = form->Canvas;
    canvas.MoveTo(301, 10);
    canvas.LineTo(301, 200);
    canvas.Pen.Color = clBlue;
    canvas.MoveTo(302, 10);
    canvas.LineTo(302, 200);
    canvas.Pen.Color = clRed;
    canvas.MoveTo(250, 301);
    canvas.LineTo(400, 301);
    canvas.MoveTo(303, 10);
    canvas.LineTo(310, 11);
    canvas.Pen.Color = clBlack;
    form->ShowDrawing();
    QApplication::processEvents();
    EXPECT_TRUE(ShowsCanvas(Grabbed()));
}

// Each small change is repainted alone, at every device position modulo
// three (a logical pixel at ratio 1.5 covers a pixel and a half); what the
// window's backing store then holds is the raster, pixel for pixel.
TEST_F(HighDpi, RepaintOfEachChangedPartShowsTheRasterOneToOne) {
    QApplication::processEvents();
    TCanvas& canvas = form->Canvas;
    const TColor colors[] = {clBlack, clRed, clBlue, clAqua};
    for (int x = 295; x < 310; ++x) {
        canvas.Pen.Color = colors[x % 4];
        canvas.MoveTo(x, 20 + x % 3);
        canvas.LineTo(x + 1, 22 + x % 3); // one pixel, then the next below it
        form->ShowDrawing();
        QApplication::processEvents();
        QTest::qWait(2 * CanvasView::FrameInterval); // a frame of its own
    }
    canvas.Pen.Color = clBlack;
    EXPECT_TRUE(ShowsCanvas(Stored()));
}

// A change after a quiet spell shows at once; the changes that follow it
// within the frame show together when the frame ends, none of them lost.
TEST_F(HighDpi, ChangesWithinAFrameShowWhenItEnds) {
    QTest::qWait(2 * CanvasView::FrameInterval);
    TCanvas& canvas = form->Canvas;
    const auto drawAndShow = [&](int x) {
        canvas.MoveTo(x, 50);
        canvas.LineTo(x, 60);
        form->ShowDrawing();
        QApplication::processEvents();
    };
    drawAndShow(100);
    EXPECT_TRUE(ShowsCanvas(Stored()));
    drawAndShow(200);
    drawAndShow(300);
    EXPECT_FALSE(ShowsCanvas(Stored())) << "shown before the frame ended";
    QTest::qWait(2 * CanvasView::FrameInterval);
    EXPECT_TRUE(ShowsCanvas(Stored()));
}

// What a frame gathered still shows when the view is resized before the
// frame ends, though the resize repaints only what it uncovers.
TEST_F(HighDpi, ChangesWithinAFrameShowThroughAResize) {
    QTest::qWait(2 * CanvasView::FrameInterval);
    TCanvas& canvas = form->Canvas;
    for (const int x : {100, 200}) {
        canvas.MoveTo(x, 50);
        canvas.LineTo(x, 60);
        form->ShowDrawing();
        QApplication::processEvents();
    }
    DrawingArea()->resize(DrawingArea()->width() - 20, DrawingArea()->height());
    QApplication::processEvents();
    QTest::qWait(2 * CanvasView::FrameInterval);
    EXPECT_TRUE(ShowsCanvas(Stored()));
}

struct ReportedPosition {
    const char* name;
    qreal ratio;
    int devicePixel;
};

// Positions the window system reports are device pixels divided by the
// ratio; multiplied back they may fall a hair short of the whole pixel.
TEST(DevicePixelUnder, FindsTheReportedDevicePixelAtEveryRatio) {
    const ReportedPosition cases[] = {
        {"ratio 1.75, pixel 61", 1.75, 61}, {"ratio 1.75, pixel 115", 1.75, 115},
        {"ratio 1.5, pixel 301", 1.5, 301}, {"ratio 1.25, pixel 7", 1.25, 7},
        {"ratio 2, pixel 0", 2.0, 0},       {"ratio 1.75, pixel -61", 1.75, -61},
    };
    for (const ReportedPosition& c : cases) {
        SCOPED_TRACE(c.name);
        const qreal logical = c.devicePixel / c.ratio;
        EXPECT_EQ(DevicePixelUnder(QPointF(logical, logical), c.ratio),
                  QPoint(c.devicePixel, c.devicePixel));
    }
}

TEST(DevicePixelUnder, TakesThePixelWhoseSquareHoldsThePosition) {
    EXPECT_EQ(DevicePixelUnder(QPointF(100.5, 100.5), 1.5), QPoint(150, 150)); // 150.75
    EXPECT_EQ(DevicePixelUnder(QPointF(100.5, 100.5), 2.0), QPoint(201, 201)); // left edge of 201
    EXPECT_EQ(DevicePixelUnder(QPointF(-0.25, -0.5), 2.0), QPoint(-1, -1));
}

} // namespace
