// The first half of the match rule, on the drawing record's geometry
// itself, for every figure script: each colored pixel of the raster lies
// within one pixel of a shape of its color as the record feeds it to the
// vector writers (tests/support/PaintedNear.h says what "within one pixel"
// means). Shapes drawn later that cover a path do not matter here: what a
// rendering shows of them is checked on the renderings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/PaintedNear.h"
#include "tests/support/PixelPicture.h"
#include "tests/support/PlayedFigure.h"

namespace {

std::vector<std::string> FigureScripts() {
    std::vector<std::string> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(MAROVEL_FIGURE_SCRIPTS)) {
        if (entry.path().extension() == ".fig") {
            scripts.push_back(entry.path().string());
        }
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

class RecordGeometry : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordGeometry, EveryColoredPixelLiesWithinOnePixelOfAShapeOfItsColor) {
    PlayedFigure figure(GetParam());
    PaintedNear painted;
    figure.Record().Feed(painted);
    const TCanvas& raster = figure.Raster();
    int colored = 0;
    int far = 0;
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            const TColor color = raster.Pixel(x, y);
            if (color == clWhite) {
                continue;
            }
            ++colored;
            if (!painted.Near(x, y, color)) {
                if (++far <= 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "), '" << PixelChar(color)
                                  << "', lies farther than one pixel from every shape of its color";
                }
            }
        }
    }
    EXPECT_EQ(far, 0) << "of " << colored << " colored pixels";
    EXPECT_GT(colored, 0) << "the script draws nothing";
}

INSTANTIATE_TEST_SUITE_P(FigureScripts, RecordGeometry, ::testing::ValuesIn(FigureScripts()),
                         [](const ::testing::TestParamInfo<std::string>& script) {
                             return std::filesystem::path(script.param).stem().string();
                         });

} // namespace
