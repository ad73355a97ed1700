// Ctrl+S saves the figure: a dialog that offers PNG and SVG, first in the
// Pictures folder, then where the last save went; PNG is the raster pixel
// for pixel, SVG the drawing. A save that fails names the file and the
// reason in a box and leaves no file behind.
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
#include "tests/support/FormFixture.h"

namespace {

class SaveFigure : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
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

    // Ctrl+S, then `path` typed into the dialog; returns the file it first offered.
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
                          "PNG image (*.png);SVG image (*.svg)");
                if (!filter.isEmpty()) {
                    dialog.selectNameFilter(filter);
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
            [&] { EXPECT_FALSE(SaveFigureAs(*form, path, form->Canvas, form->Drawing())); },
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
    const QString path = folder.filePath("lecture.png");
    const QString first = SaveThroughDialog(path);
    EXPECT_EQ(first.toStdString(), QDir(pictures).filePath("marovel-figure.png").toStdString());
    EXPECT_TRUE(ShowsCanvas(QImage(path)));
    EXPECT_EQ(SaveThroughDialog(folder.filePath("again.png")).toStdString(), path.toStdString());
}

TEST_F(SaveFigure, SvgHoldsTheDrawingAndANameWithoutExtensionGetsTheFilters) {
    SaveThroughDialog(folder.filePath("handout"), "SVG image (*.svg)");
    QFile file(folder.filePath("handout.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(svg.startsWith("<?xml"));
    // The control polygon, one polyline an edge: they lean different ways.
    EXPECT_TRUE(svg.contains("<polyline stroke=\"#0000ff\" stroke-width=\"0.894\" "
                             "points=\"40.5,40.53125 200.5,120.53125\"/>\n"
                             "<polyline stroke=\"#0000ff\" stroke-width=\"0.853\" "
                             "points=\"200.47265625,120.5 90.47265625,300.5\"/>\n"))
        << svg.toStdString();
}

TEST_F(SaveFigure, AFailedSaveNamesTheFileAndTheReasonAndLeavesNothingBehind) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.png"));
    struct Case {
        QString path;
        QString reason;
    } cases[] = {
        {folder.filePath("folder.png"), "Is a directory"},
        {folder.filePath("none/figure.png"), "No such file or directory"},
        {folder.filePath("figure.gif"), "Its name ends neither in .png nor in .svg."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(FailedSaveMessage(c.path).toStdString(),
                  QString("The figure could not be saved as \"%1\".\n\n%2")
                      .arg(c.path, c.reason)
                      .toStdString());
    }
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                  .join(' ')
                  .toStdString(),
              "folder.png")
        << "no temporary file is left";
}

TEST_F(SaveFigure, TheDrawingAreaDescribesBothShortcuts) {
    const QString description = form->findChild<QWidget*>("DrawingArea")->accessibleDescription();
    EXPECT_TRUE(description.contains(QString::fromUtf8("Save figure\u2026: Ctrl+S")))
        << description.toStdString();
    EXPECT_TRUE(description.contains("Ctrl+C")) << description.toStdString();
}

} // namespace
