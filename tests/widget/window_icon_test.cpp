// The program's icon: the renderings built into the program, and the window
// and the error box showing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "app/Application.h"
#include "tests/support/FormFixture.h"

namespace {

// Scans row by row and stops at the first pixel whose full QRgb, alpha included, equals `color`;
// an empty image gives false.
bool HasPixelOf(const QImage& image, QRgb color) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == color) {
                return true;
            }
        }
    }
    return false;
}

TEST(ApplicationIcon, HasARenderingOfTheCurveAtEachSizeTheDesktopAsksFor) {
    const QIcon icon = ApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : {16, 32, 48, 256}) {
        SCOPED_TRACE(side);
        const QSize size(side, side);
        EXPECT_TRUE(sizes.contains(size));
        // Converting to ARGB32 makes pixel() return the alpha that was drawn, so the corner check
        // below sees real transparency.
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), size);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the tile's corner is rounded off";
        // The probe sits at the middle column, an eighth of the side above the bottom edge: for 16
        // it is (8, 13), for 256 it is (128, 223).
        EXPECT_EQ(image.pixel(side / 2, side - 1 - side / 8), qRgb(255, 255, 255))
            << "below the curve's arch";
        EXPECT_TRUE(HasPixelOf(image, qRgb(0xd6, 0x28, 0x28))) << "the curve";
        EXPECT_TRUE(HasPixelOf(image, qRgb(0x1d, 0x23, 0x2b))) << "the control points";
    }
}

class WindowIcon : public FormFixture {
protected:
    void SetUp() override {
        // Naming comes before the fixture's own setup, so anything that setup creates already sees
        // the application's name and icon.
        NameApplication();
        FormFixture::SetUp();
    }
};

TEST_F(WindowIcon, WindowShowsTheApplicationIcon) {
    ASSERT_FALSE(QApplication::windowIcon().isNull());
    // Equal cache keys mean the window holds the application's own icon, not merely one that looks
    // the same.
    EXPECT_EQ(form->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

TEST_F(WindowIcon, ErrorBoxSitsOverTheWindowWithItsIconAndTitle) {
    const auto box = CreateErrorBox(form.get(), QStringLiteral("Floating point overflow."));
    EXPECT_EQ(box->parentWidget(), form.get());
    EXPECT_TRUE(box->isWindow());
    ASSERT_FALSE(box->windowIcon().isNull());
    EXPECT_EQ(box->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    EXPECT_EQ(box->windowTitle(), "Marovel");
    EXPECT_EQ(box->text(), "Floating point overflow.");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
}

} // namespace
