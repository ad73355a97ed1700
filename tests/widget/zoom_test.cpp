// Zoom for the projector: each figure pixel shows as a K x K block, the
// pointer's position reaches the handlers divided by K, the keys step from
// 1x to 4x and no further, and zooming back shows the figure as it was,
// with nothing of the zoom in the session.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "model/ControlPointTable.h"
#include "tests/support/FormFixture.h"

namespace {

std::vector<RasterPixel> Pixels(const TCanvas& canvas) {
    return {canvas.Bits(), canvas.Bits() + std::size_t(canvas.Width()) * canvas.Height()};
}

class Zoom : public FormFixture {
protected:
    // Passes when the view shows each figure pixel it shows as a block of
    // `zoom` x `zoom`.
    ::testing::AssertionResult ShowsZoomed(int zoom) const {
        const QImage view = DrawingArea()->grab().toImage();
        for (int y = 0; y < view.height(); ++y) {
            for (int x = 0; x < view.width(); ++x) {
                const TColor seen = FromRasterPixel(view.pixel(x, y));
                const TColor figure = form->Canvas.Pixel(x / zoom, y / zoom);
                if (seen != figure) {
                    return ::testing::AssertionFailure()
                           << "view pixel (" << x << ", " << y << ") is not figure pixel ("
                           << x / zoom << ", " << y / zoom << ")";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(Zoom, ShowsBlocksAndDividesThePointer) {
    Click(100, 300); // at 1x
    PressKey(Qt::Key_Equal, Qt::ControlModifier);
    ASSERT_EQ(form->Zoom(), 2);
    Click(301, 201); // figure pixel (150, 100)
    PressKey(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(form->Zoom(), 3);
    Click(752, 302); // (250, 100)
    EXPECT_EQ(ControlPoints[2], (TPoint{150, 100}));
    EXPECT_EQ(ControlPoints[3], (TPoint{250, 100}));
    ClickButton("Button5");
    EXPECT_TRUE(ShowsZoomed(3));
    // A drag: the point follows the pointer divided by 3.
    Press(752, 302);
    Move(602, 452, Qt::LeftButton);
    Release(602, 452);
    EXPECT_EQ(ControlPoints[3], (TPoint{200, 150}));
    EXPECT_TRUE(ShowsZoomed(3));
}

TEST_F(Zoom, BackAt1xTheFigureIsAsItWas) {
    for (const TPoint point : SevenPoints) {
        Click(point.X, point.Y);
    }
    ClickButton("Button5");
    const std::vector<RasterPixel> figure = Pixels(form->Canvas);
    const std::string session = form->Session().Script({});
    for (int step = 0; step < 5; ++step) {
        PressKey(Qt::Key_Equal, Qt::ControlModifier);
    }
    EXPECT_EQ(form->Zoom(), 4); // and no further
    EXPECT_TRUE(ShowsZoomed(4));
    for (int step = 0; step < 5; ++step) {
        PressKey(Qt::Key_Minus, Qt::ControlModifier);
    }
    EXPECT_EQ(form->Zoom(), 1); // and no further
    EXPECT_TRUE(ShowsCanvas(DrawingArea()->grab().toImage()));
    PressKey(Qt::Key_Equal, Qt::ControlModifier);
    PressKey(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(form->Zoom(), 1);
    EXPECT_EQ(Pixels(form->Canvas), figure);
    EXPECT_EQ(form->Session().Script({}), session);
}

} // namespace
