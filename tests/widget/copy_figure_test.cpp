// Ctrl+C copies the figure: the drawing area's raster, in device pixels, goes
// to the clipboard as an image and nothing in the window changes. In the
// index field the key copies selected text; with no selection, the figure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <iterator>
#include <vector>

#include "model/ControlPointTable.h"
#include "tests/support/FormFixture.h"

namespace {

// Everything a copy must leave as it found it.
struct WindowState {
    int pointCount;
    std::vector<TPoint> points;
    int selectedPoint;
    bool nothingGrabbed;
    int discriminantIndex;
    TColor pen;
    TColor brush;
    // Canvas colors row by row, Width times Height entries, so any pixel a copy changed breaks
    // equality.
    std::vector<TColor> raster;
    QString focus;
    QString fieldText;
    // The defaulted comparison checks every field, the whole raster included.
    bool operator==(const WindowState&) const = default;
};

class CopyFigure : public FormFixture {
protected:
    // Builds a non-trivial window before each test. It places three points, draws the blue polygon
    // and leaves point 2 held so the pen is red. It also sets an aqua brush and seeds the
    // clipboard with "before", so a test can tell whether a key replaced it.
    void SetUp() override {
        FormFixture::SetUp();
        field = form->findChild<QLineEdit*>("editdiscrim");
        Click(40, 40);
        Click(200, 120);
        Click(90, 300);
        ClickButton("Button1"); // the control polygon, in blue
        Press(200, 120);        // point 2 held: pen red
        form->Canvas.Brush.Color = clAqua;
        QApplication::clipboard()->setText(QStringLiteral("before"));
    }
    // Ends the press that SetUp began, before the base fixture tears down.
    void TearDown() override {
        Release(200, 120);
        FormFixture::TearDown();
    }

    WindowState State() const {
        const TCanvas& canvas = form->Canvas;
        // Brace order must match the field order of WindowState. The points and raster start empty
        // and are filled below.
        WindowState state{PointCount,         {},
                          SelectedPoint,      NothingGrabbed,
                          DiscriminantIndex,  canvas.Pen.Color,
                          canvas.Brush.Color, {},
                          FocusName(),        field->text()};
        // Copies every slot, not only the first PointCount, so a write past the points in use is
        // also caught.
        state.points.assign(std::begin(ControlPoints.Slots), std::end(ControlPoints.Slots));
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                state.raster.push_back(canvas.Pixel(x, y));
            }
        }
        return state;
    }
    static QImage ClipboardImage() { return QApplication::clipboard()->image(); }
    static QString ClipboardText() { return QApplication::clipboard()->text(); }

    QLineEdit* field = nullptr;
};

TEST_F(CopyFigure, CopiesTheRasterAndChangesNothingElse) {
    // Button1 was clicked last in SetUp, so the key reaches the window outside the index field.
    ASSERT_EQ(FocusName(), "Button1");
    const WindowState before = State();
    PressKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(ShowsCanvas(ClipboardImage()));
    EXPECT_TRUE(State() == before);
}

TEST_F(CopyFigure, ClipboardKeepsThePictureAsItWasCopied) {
    PressKey(Qt::Key_C, Qt::ControlModifier);
    const QImage copied = ClipboardImage();
    ASSERT_TRUE(ShowsCanvas(copied));
    // Release and clear-all change the canvas after the copy. The check at 390 shows the canvas
    // did change, which gives meaning to the check at 389.
    Release(200, 120);
    ClickButton("Button2"); // clear all
    EXPECT_EQ(ClipboardImage(), copied);
    EXPECT_FALSE(ShowsCanvas(ClipboardImage())) << "the canvas has changed since the copy";
}

TEST_F(CopyFigure, InTheFieldSelectedTextIsCopiedAsText) {
    field->setFocus();
    field->selectAll();
    const WindowState before = State();
    PressKey(Qt::Key_C, Qt::ControlModifier);
    // With the whole field selected at 395, its text "4" goes to the clipboard as text.
    EXPECT_EQ(ClipboardText(), "4");
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());
    EXPECT_TRUE(State() == before);
    // The copy leaves the selection in place.
    EXPECT_TRUE(field->hasSelectedText());
}

TEST_F(CopyFigure, InTheFieldWithNothingSelectedTheFigureIsCopied) {
    field->setFocus();
    field->deselect();
    const WindowState before = State();
    PressKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(ShowsCanvas(ClipboardImage()));
    EXPECT_TRUE(State() == before);
}

// With everything selected, typing 2 replaces the text and DiscriminantIndex follows it. The
// clipboard keeping "before" shows that a plain key copies nothing.
TEST_F(CopyFigure, TypingInTheFieldStillReachesIt) {
    field->setFocus();
    field->selectAll();
    PressKey(Qt::Key_2);
    EXPECT_EQ(field->text(), "2");
    EXPECT_EQ(DiscriminantIndex, 2);
    EXPECT_EQ(ClipboardText(), "before");
}

} // namespace
