// The point-list buttons in the real window: clearing, closing, the seven-point limit, the star.
#include <QApplication>
#include <gtest/gtest.h>

#include "model/ControlPointTable.h"
#include "tests/support/FormFixture.h"
#include "tests/support/PixelPicture.h"

namespace {

class PointListWidgetTest : public FormFixture {
protected:
    // Scans every canvas pixel row by row; each comparison adds 1 or 0 to the count, so a full
    // white canvas counts Width() times Height().
    int CountPixels(TColor color) const {
        int count = 0;
        for (int y = 0; y < form->Canvas.Height(); ++y) {
            for (int x = 0; x < form->Canvas.Width(); ++x) {
                count += form->Canvas.Pixel(x, y) == color;
            }
        }
        return count;
    }
    // Seven points in a row, 40 pixels apart.
    void PlaceSevenPoints() {
        // Points 1 to 7 land at (40, 50) through (280, 50), all on the row y = 50.
        for (int i = 1; i <= 7; ++i) {
            Click(40 * i, 50);
        }
        ASSERT_EQ(PointCount, 7);
    }
};

// A single point placed on a white canvas is expected to leave exactly this many black pixels.
constexpr int MarkOutlinePixels = 8;

TEST_F(PointListWidgetTest, ClearAllWhitensTheWholeEnlargedDrawingArea) {
    form->resize(1000, 600);
    QApplication::processEvents();
    // The drawing area is the window less the panel's width, and keeps the full height.
    ASSERT_EQ(form->Canvas.Width(), 1000 - TForm1::PanelWidth);
    ASSERT_EQ(form->Canvas.Height(), 600);

    Click(20, 20);
    Click(860, 590); // only inside the enlarged area
    ClickButton("Button1");
    ASSERT_EQ(form->Canvas.Pixel(859, 589), clBlue); // the last pixel before the second point
    ASSERT_EQ(form->Canvas.Pixel(859, 588), clBlack);

    ClickButton("Button2");
    EXPECT_EQ(CountPixels(clWhite), form->Canvas.Width() * form->Canvas.Height());
    EXPECT_EQ(PointCount, 0);
    // Clear all resets the count but leaves the table's old entries in place.
    EXPECT_EQ(ControlPoints[2], (TPoint{860, 590}));

    Click(300, 200);
    EXPECT_EQ(PointCount, 1);
    EXPECT_EQ(ControlPoints[1], (TPoint{300, 200}));
    // Only the new point's mark is drawn; nothing of the cleared picture comes back.
    EXPECT_EQ(CountPixels(clBlack), MarkOutlinePixels);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PointListWidgetTest, ClosingSevenPointsMakesEightAndClicksAddNoMore) {
    PlaceSevenPoints();
    ClickButton("Button3");
    EXPECT_EQ(PointCount, 8);
    // Closing copies point 1 into slot 8.
    EXPECT_EQ(ControlPoints[8], (TPoint{40, 50}));
    // The closing edge runs back along the row of points.
    EXPECT_EQ(form->Canvas.Pixel(60, 50), clBlack);

    const int blackBefore = CountPixels(clBlack);
    // With eight points the table is full: the click neither adds a point nor draws.
    Click(300, 300);
    EXPECT_EQ(PointCount, 8);
    EXPECT_EQ(CountPixels(clBlack), blackBefore);
}

TEST_F(PointListWidgetTest, ClearingTwoOfSevenLetsTwoClicksPlaceThemAgain) {
    PlaceSevenPoints();
    ClickButton("Button4");
    ClickButton("Button4");
    EXPECT_EQ(PointCount, 5);
    // Points 7 and 6 are removed; the mark of point 7 at (280, 50) is whitened.
    EXPECT_TRUE(ShowsPicture(form->Canvas, 278, 48, WhitePicture(4, 4)));

    Click(100, 300);
    Click(200, 300);
    Click(300, 300);
    EXPECT_EQ(PointCount, 7);
    EXPECT_EQ(ControlPoints[6], (TPoint{100, 300}));
    EXPECT_EQ(ControlPoints[7], (TPoint{200, 300}));
    EXPECT_EQ(form->Canvas.Pixel(300, 298), clWhite); // the third click placed nothing
}

TEST_F(PointListWidgetTest, ControlPolygonJoinsThePointsInBlueWithoutClosing) {
    Click(100, 100);
    Click(200, 100);
    Click(200, 200);
    ClickButton("Button1");
    EXPECT_EQ(form->Canvas.Pixel(150, 100), clBlue);
    EXPECT_EQ(form->Canvas.Pixel(200, 150), clBlue);
    // (150, 150) lies on the diagonal from point 3 back to point 1.
    EXPECT_EQ(form->Canvas.Pixel(150, 150), clWhite); // no closing diagonal
    EXPECT_TRUE(PenBlackBrushWhite(form->Canvas));
}

TEST_F(PointListWidgetTest, StarPresetFillsTheTableWithoutDrawing) {
    form->estrella();
    EXPECT_EQ(PointCount, 6);
    EXPECT_EQ(ControlPoints[2], (TPoint{412, 35}));
    // The six preset points fill the table, yet the canvas stays wholly white.
    EXPECT_EQ(CountPixels(clWhite), form->Canvas.Width() * form->Canvas.Height());
}

} // namespace
