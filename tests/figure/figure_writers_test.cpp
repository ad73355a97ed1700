// The table of figure formats and its writers, on small figures drawn on a
// canvas with its record: what each file says, and where. How the vector
// figures render is held against the raster by renderings_match_test.sh.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <png.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "output/AtomicFile.h"
#include "output/FigureFormats.h"
#include "output/PdfWriter.h"
#include "output/PngEncoder.h"
#include "output/SvgWriter.h"
#include "output/TikzWriter.h"

// Gives googletest a way to print a FigurePoint as "(x, y)" in failure messages; without an
// overload or operator<<, it prints an object's raw bytes.
void PrintTo(const FigurePoint& point, std::ostream* out) {
    *out << "(" << point.X << ", " << point.Y << ")";
}

namespace {

// Counts occurrences of part in text, overlapping ones included, because each search resumes one
// character after the last match: Count("aaa", "aa") is 2.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A small figure: a blue path whose vertices carry what their rounding
// dropped, a mark, a fill, and a red line on top.
class SmallFigure : public ::testing::Test {
protected:
    // Each element of the figure checks one rule of the writers. The two vertex offsets show
    // whether the sub-pixel remainders reach the output. The ellipse is a mark centred on a pixel.
    // The fill runs past the raster's right and bottom edges. The red line spans the canvas corner
    // to corner, so the TikZ y flip shows on both ends.
    void SetUp() override {
        canvas.Pen.Color = clBlue;
        canvas.MoveTo(10, 10, {0.25f, -0.5f});
        canvas.LineTo(20, 10, {-0.125f, 0.375f});
        canvas.LineTo(20, 20);
        canvas.Pen.Color = clBlack;
        canvas.Brush.Color = clWhite;
        canvas.Ellipse(28, 28, 32, 32); // the mark of point (30, 30)
        canvas.Brush.Color = clAqua;
        canvas.FillRect({90, 40, 120, 60}); // cut to the raster
        canvas.Pen.Color = clRed;
        canvas.MoveTo(0, 49);
        canvas.LineTo(99, 0);
    }

    TCanvas canvas{100, 50};
    // Declared after canvas so that it is built after canvas, since members are initialised in
    // declaration order and the record is constructed from the canvas.
    DrawingRecord record{canvas};
};

// Only the last extension counts, in any letter case. "png" has no dot, "figure.png.bak" ends in
// .bak, and ".tik" is not taken as a prefix of ".tikz".
TEST(FigureFormats, EachExtensionInAnyCaseNamesItsRow) {
    const struct {
        const char* path;
        const char* extension; // none: refused
    } cases[] = {
        {"figure.png", ".png"},  {"FIGURE.PNG", ".png"},      {"a/b.Svg", ".svg"},
        {"x.PDF", ".pdf"},       {"paper.TikZ", ".tikz"},     {"figure.gif", nullptr},
        {"png", nullptr},        {"figure.png.bak", nullptr}, {"", nullptr},
        {"figure.tik", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FigureFormat* format = FigureFormatOf(c.path);
        if (!c.extension) {
            EXPECT_EQ(format, nullptr);
        } else {
            ASSERT_NE(format, nullptr);
            EXPECT_EQ(format->extension, c.extension);
        }
    }
    // The expected string fixes both the order of the formats and the ", " between them.
    EXPECT_EQ(FigureExtensions(), ".png, .svg, .pdf, .tikz");
}

TEST(FigureFormats, EveryRowHasAWriterAndADialogFilterOfItsExtension) {
    for (const FigureFormat& format : FigureFormats()) {
        SCOPED_TRACE(format.extension);
        EXPECT_NE(format.write, nullptr);
        // For ".svg", for example, the dialog filter must end in " (*.svg)".
        EXPECT_TRUE(format.filter.ends_with(" (*" + std::string(format.extension) + ")"))
            << format.filter;
    }
}

TEST_F(SmallFigure, SvgSetsEveryVertexAtItsRealPositionWithOneStrokeWidth) {
    const std::string svg = WriteSvg(canvas, record, {});
    EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "
                                "xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
                                "height=\"50\" viewBox=\"0 0 100 50\">\n"))
        << svg;
    // The strokes' look is set once for all of them; nothing asks a renderer for crisp edges.
    EXPECT_EQ(Count(svg, "stroke-width=\"1\" stroke-linecap=\"round\" stroke-linejoin=\"round\""),
              1u);
    // Only one stroke-width in the whole file, so no element overrides the shared style.
    EXPECT_EQ(Count(svg, "stroke-width"), 1u);
    EXPECT_EQ(Count(svg, "rendering"), 0u);
    // Elements appear in drawing order after a white background rect. Each vertex is its pixel
    // plus its offset plus 0.5: (10 + 0.25 + 0.5, 10 − 0.5 + 0.5) = (10.75, 10) and (20 − 0.125 +
    // 0.5, 10 + 0.375 + 0.5) = (20.375, 10.875). The fill from 90 to 120 is cut to width 10 at the
    // 100-pixel edge, and the ellipse for box 28..32 has centre 30 and radius 1.5.
    EXPECT_NE(svg.find("<rect width=\"100\" height=\"50\" fill=\"#ffffff\"/>\n<polyline "
                       "stroke=\"#0000ff\" points=\"10.75,10 20.375,10.875 20.5,20.5\"/>\n"
                       "<ellipse cx=\"30\" cy=\"30\" rx=\"1.5\" ry=\"1.5\" fill=\"#ffffff\" "
                       "stroke=\"#000000\"/>\n"
                       "<rect x=\"90\" y=\"40\" width=\"10\" height=\"10\" fill=\"#00ffff\"/>\n"
                       "<polyline stroke=\"#ff0000\" points=\"0.5,49.5 99.5,0.5\"/>\n</g>\n"
                       "</svg>\n"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<clipPath id=\"area\"><rect width=\"100\" height=\"50\"/>"),
              std::string::npos);
}

TEST_F(SmallFigure, TikzHasYUpwardsEachColorDefinedOnceAndTheDrawingAreaAsItsBox) {
    FigureSettings settings;
    // A width of 12 cm over 100 pixels makes one unit, and one line width, 0.12 cm.
    settings.tikzWidth = {12, "cm"};
    const std::string tikz = WriteTikz(canvas, record, settings);
    EXPECT_NE(tikz.find("\\begin{tikzpicture}[x=0.1200000000cm, y=0.1200000000cm, line "
                        "width=0.1200000000cm, line cap=round, line join=round]\n"),
              std::string::npos)
        << tikz;
    // White is used by both the background and the ellipse fill, yet its colour must be defined
    // only once.
    for (const char* color : {"{marovel0000ff}{RGB}{0,0,255}", "{marovel000000}{RGB}{0,0,0}",
                              "{marovelffffff}{RGB}{255,255,255}",
                              "{marovel00ffff}{RGB}{0,255,255}", "{marovelff0000}{RGB}{255,0,0}"}) {
        EXPECT_EQ(Count(tikz, std::string("\\definecolor") + color), 1u) << color;
    }
    EXPECT_EQ(Count(tikz, "\\definecolor"), 5u);
    // Y is flipped as 50 − y: (10.75, 10) becomes (10.75, 40), the ellipse centre (30, 30) becomes
    // (30, 20), and the fill's rows 40..50 become 0..10.
    EXPECT_NE(tikz.find("\\useasboundingbox (0,0) rectangle (100,50);\n"
                        "\\clip (0,0) rectangle (100,50);\n"
                        "\\fill[marovelffffff] (0,0) rectangle (100,50);\n"
                        "\\draw[marovel0000ff] plot coordinates {\n(10.75,40) (20.375,39.125) "
                        "(20.5,29.5)};\n"
                        "\\filldraw[draw=marovel000000, fill=marovelffffff] (30,20) ellipse [x "
                        "radius=1.5, y radius=1.5];\n"
                        "\\fill[marovel00ffff] (90,0) rectangle (100,10);\n"
                        "\\draw[marovelff0000] plot coordinates {\n(0.5,0.5) (99.5,49.5)};\n"
                        "\\end{tikzpicture}%\n"),
              std::string::npos)
        << tikz;
}

TEST_F(SmallFigure, PdfIsOnePageOfOnePointAPixel) {
    const std::string pdf = WritePdf(canvas, record, {});
    EXPECT_TRUE(pdf.starts_with("%PDF-")) << pdf.substr(0, 16);
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 100 50 ]"), std::string::npos);
    // The trailing space keeps "/Type /Pages" out of the count.
    EXPECT_EQ(Count(pdf, "/Type /Page "), 1u);
}

// Each pixel of the raster must come out as a scale × scale block of the same colour.
TEST_F(SmallFigure, PngIsTheRasterWithEachPixelAsABlockOfTheScale) {
    for (const int scale : {1, 3, 8}) {
        SCOPED_TRACE(scale);
        FigureSettings settings;
        settings.pngScale = scale;
        const std::string bytes = WritePng(canvas, record, settings);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
        // Asks the simplified libpng reader for three bytes per pixel, whatever the file stores.
        image.format = PNG_FORMAT_RGB;
        std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
        // A row stride of 0 means the rows are packed with no padding, which the indexing below
        // relies on.
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
        ASSERT_EQ(image.width, 100u * scale);
        ASSERT_EQ(image.height, 50u * scale);
        int differing = 0;
        for (std::uint32_t y = 0; y < image.height; ++y) {
            for (std::uint32_t x = 0; x < image.width; ++x) {
                const png_byte* rgb = &pixels[(y * image.width + x) * 3];
                // Integer division maps each output pixel back to its source: at scale 3, x = 5
                // reads pixel 1.
                const TColor color =
                    canvas.Pixel(static_cast<int>(x) / scale, static_cast<int>(y) / scale);
                // The red byte is compared with the colour's low byte, then green, then blue.
                differing += rgb[0] != (color & 0xFF) || rgb[1] != ((color >> 8) & 0xFF) ||
                             rgb[2] != ((color >> 16) & 0xFF);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(SmallFigure, AnEmptyDrawingAreaIsRefusedWithItsReason) {
    // A width of zero leaves no pixels, and every format must refuse it with the same reason.
    canvas.Resize(0, 50);
    for (const FigureFormat& format : FigureFormats()) {
        SCOPED_TRACE(format.extension);
        try {
            SaveFigure("figure" + std::string(format.extension), format, canvas, record);
            ADD_FAILURE() << "saved";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.Reason(), "The drawing area has no pixels.");
        }
    }
}

// libpng's own error reporting prints to standard error; the encoder's
// failure is its exception alone, so that marovel-figure says one line.
TEST(EncodePng, AFailureOfLibpngIsItsExceptionAndPrintsNothing) {
    const RasterPixel pixel = 0xFFFFFFFF;
    testing::internal::CaptureStderr();
    try {
        // A width of 0 makes the image header invalid, so libpng fails.
        EncodePng(&pixel, 0, 1);
        ADD_FAILURE() << "encoded";
    } catch (const std::runtime_error& error) {
        // The message joins the encoder's prefix with libpng's own text.
        EXPECT_STREQ(error.what(), "the PNG encoder failed: Invalid IHDR data");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(WriteFileAtomically, ADeviceIsWrittenIntoNotReplaced) {
    // Writing to /dev/null must succeed.
    WriteFileAtomically("/dev/null", "a figure");
    try {
        WriteFileAtomically("/dev/full", "a figure");
        ADD_FAILURE() << "written";
    } catch (const FileWriteError& error) {
        // Writes to /dev/full fail with ENOSPC, so this message shows that the bytes went to the
        // device itself.
        EXPECT_EQ(std::string(error.what()), "/dev/full: No space left on device");
    }
}

} // namespace
