// Ctrl+S saves the figure: a dialog that offers every format of the table,
// first in the Pictures folder, then where the last save went; PNG is the
// raster pixel for pixel, the others the drawing. A name typed without an
// extension gets the chosen format's from the dialog itself. A save that
// fails names the file and the reason in a box and leaves what was there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "app/FigureSave.h"
#include "model/ControlPointTable.h"
#include "tests/support/AsOrdinaryUser.h"
#include "tests/support/DecodedAnimation.h"
#include "tests/support/FormFixture.h"

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SaveFigure : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Open to the ordinary user that the failed saves run as.
        QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) |
                                                 QFileDevice::ReadOther | QFileDevice::WriteOther |
                                                 QFileDevice::ExeOther);
        QStandardPaths::setTestModeEnabled(true); // a Pictures folder of the tests' own
        pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        ASSERT_TRUE(QDir().mkpath(pictures));
        Click(40, 40);
        Click(200, 120);
        Click(90, 300);
        ClickButton("Button1"); // the control polygon, in blue
    }

    // Runs `answer` on the modal window that `open` shows, once it shows.
    template <class Modal>
    void Answer(const std::function<void()>& open, const std::function<void(Modal&)>& answer) {
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
            ASSERT_NE(modal, nullptr);
            answer(*modal);
            answered = true;
        });
        open();
        EXPECT_TRUE(answered);
    }

    // Ctrl+S, then `path` typed into the dialog with `filter` chosen, if
    // given; returns the file it first offered.
    QString SaveThroughDialog(const QString& path, const QString& filter = {}) {
        QString offered;
        Answer<QFileDialog>(
            [this] {
                QApplication::setActiveWindow(form.get()); // as after any earlier dialog
                PressKey(Qt::Key_S, Qt::ControlModifier);
            },
            [&](QFileDialog& dialog) {
                offered = dialog.selectedFiles().value(0);
                EXPECT_EQ(dialog.nameFilters().join(';').toStdString(),
                          "PNG image (*.png);SVG image (*.svg);PDF document (*.pdf);"
                          "TikZ picture (*.tikz);Figure script (*.fig);"
                          "Animated GIF of the session (*.gif)");
                if (!filter.isEmpty()) {
                    dialog.selectNameFilter(filter);
                    emit dialog.filterSelected(filter); // as choosing it in the dialog does
                }
                dialog.selectFile(path);
                QMetaObject::invokeMethod(&dialog, "accept");
            });
        return offered;
    }

    // The text of the box that SaveFigureAs shows for `path`.
    QString FailedSaveMessage(const QString& path) {
        QString message;
        Answer<QMessageBox>(
            [&] {
                AsOrdinaryUser user;
                EXPECT_FALSE(
                    SaveFigureAs(*form, path, form->Canvas, form->Drawing(), form->Session()));
            },
            [&](QMessageBox& box) {
                EXPECT_EQ(box.windowTitle(), QApplication::applicationName());
                message = box.text();
                box.accept();
            });
        return message;
    }

    QTemporaryDir folder;
    QString pictures;
};

TEST_F(SaveFigure, PngIsTheRasterAndTheNextDialogOpensWhereItWent) {
    const QString path = folder.filePath("lecture.PNG");
    const QString first = SaveThroughDialog(path);
    EXPECT_EQ(first.toStdString(), QDir(pictures).filePath("marovel-figure.png").toStdString());
    EXPECT_TRUE(ShowsCanvas(QImage(path, "PNG")));
    EXPECT_EQ(SaveThroughDialog(folder.filePath("again.png")).toStdString(), path.toStdString());
}

TEST_F(SaveFigure, ANameWithoutExtensionGetsTheChosenFormats) {
    const struct {
        const char* filter;
        const char* file;
        const char* start;
    } cases[] = {
        {"PNG image (*.png)", "handout.png", "\x89PNG"},
        {"SVG image (*.svg)", "handout.svg", "<?xml"},
        {"PDF document (*.pdf)", "handout.pdf", "%PDF-"},
        {"TikZ picture (*.tikz)", "handout.tikz", "% A Marovel figure"},
        {"Figure script (*.fig)", "handout.fig", "# A Marovel "},
        {"Animated GIF of the session (*.gif)", "handout.gif", "GIF89a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        SaveThroughDialog(folder.filePath("handout"), c.filter);
        EXPECT_TRUE(Contents(folder.filePath(c.file)).startsWith(c.start));
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("handout")));
}

TEST_F(SaveFigure, SvgHoldsTheDrawingAtTheRealPositions) {
    SaveThroughDialog(folder.filePath("polygon.svg"));
    const QByteArray svg = Contents(folder.filePath("polygon.svg"));
    EXPECT_TRUE(svg.contains("<polyline stroke=\"#0000ff\" "
                             "points=\"40.5,40.5 200.5,120.5 90.5,300.5\"/>\n"))
        << svg.toStdString();
}

TEST_F(SaveFigure, AFailedSaveNamesTheFileAndTheReasonAndLeavesWhatWasThere) {
    const QDir dir(folder.path());
    ASSERT_TRUE(dir.mkdir("folder.png"));
    ASSERT_TRUE(dir.mkdir("read-only"));
    QFile before(folder.filePath("read-only/figure.svg"));
    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
    before.write("the figure before");
    before.close();
    ASSERT_TRUE(QFile::setPermissions(folder.filePath("read-only"),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::link("/dev/full", folder.filePath("full.pdf"))); // a disk with no room left
    QFile readOnly(folder.filePath("read-only.tikz"));
    ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
    readOnly.write("the figure before");
    readOnly.close();
    ASSERT_TRUE(readOnly.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadOther));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"folder.png", "Is a directory"},
        {"none/figure.png", "No such file or directory"},
        {"read-only/figure.svg", "Permission denied"},
        {"full.pdf", "No space left on device"},
        {"read-only.tikz", "Permission denied"},
        {"none/session.gif", "No such file or directory"},
        {"figure.bmp", "Its name must end in one of .png, .svg, .pdf, .tikz, .fig, .gif."},
    };
    for (const auto& c : cases) {
        const QString path = folder.filePath(c.name);
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(FailedSaveMessage(path).toStdString(),
                  QString("The figure could not be saved as \"%1\".\n\n%2")
                      .arg(path, c.reason)
                      .toStdString());
    }
    EXPECT_EQ(Contents(folder.filePath("read-only/figure.svg")), "the figure before");
    EXPECT_EQ(QFile::symLinkTarget(folder.filePath("full.pdf")), "/dev/full");
    EXPECT_EQ(Contents(folder.filePath("read-only.tikz")), "the figure before");
    EXPECT_EQ(dir.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden)
                  .join(' ')
                  .toStdString(),
              "folder.png full.pdf read-only read-only.tikz")
        << "no temporary file is left";
    EXPECT_EQ(QDir(folder.filePath("read-only"))
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)
                  .join(' ')
                  .toStdString(),
              "figure.svg");
    QFile::setPermissions(folder.filePath("read-only"),
                          QFile::permissions(folder.filePath("read-only")) |
                              QFileDevice::WriteOwner);
}

// The session's animation is marovel-figure's of the session's script: its
// last frame is the drawing area, and the window's state stays as it was.
TEST_F(SaveFigure, GifIsTheSessionPlayed) {
    for (const TPoint point : Triangle) {
        Click(point.X, point.Y);
    }
    ClickButton("Button5");
    Press(Triangle[1].X, Triangle[1].Y);
    Move(250, 250, Qt::LeftButton);
    Release(250, 250);
    const ModelState before = SaveModel();
    const QString path = folder.filePath("lecture.gif");
    ASSERT_TRUE(SaveFigureAs(*form, path, form->Canvas, form->Drawing(), form->Session()));
    const DecodedGif gif = DecodeGif(path.toStdString());
    ASSERT_EQ(gif.width, form->Canvas.Width());
    ASSERT_EQ(gif.height, form->Canvas.Height());
    ASSERT_GE(gif.frames.size(), 5U); // white, three points, the curve, the drag
    const RasterPixel* bits = form->Canvas.Bits();
    EXPECT_EQ(Differing(gif.frames.back().shown,
                        std::vector<RasterPixel>(bits, bits + gif.frames.back().shown.size())),
              0U);
    EXPECT_TRUE(SaveModel() == before) << "the control-point table differs";
}

// The play stops at the resize, nothing written, and the window's state
// stays as it was.
TEST_F(SaveFigure, AGifOfASessionThatResizedIsRefused) {
    Click(100, 100);
    form->resize(form->width() + 40, form->height());
    QApplication::processEvents();
    Click(200, 200);
    const ModelState before = SaveModel();
    const QString path = folder.filePath("resized.gif");
    EXPECT_TRUE(
        FailedSaveMessage(path).contains("an animation keeps the size of its drawing area"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(SaveModel() == before) << "the control-point table differs";
}

TEST_F(SaveFigure, TheDrawingAreaDescribesBothShortcuts) {
    const QString description = form->findChild<QWidget*>("DrawingArea")->accessibleDescription();
    EXPECT_TRUE(description.contains(QString::fromUtf8("Save figure\u2026: Ctrl+S")))
        << description.toStdString();
    EXPECT_TRUE(description.contains("Ctrl+C")) << description.toStdString();
}

} // namespace
