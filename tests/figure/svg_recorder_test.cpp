// What the SVG of a figure holds: the shapes drawn since the last clear, in
// order, joined segments of one color as one polyline, far lines cut to the
// picture, shapes painted over by the same shape dropped; past its bound,
// the picture so far as one image of the raster, and the shapes after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/Base64.h"
#include "output/PngEncoder.h"
#include "output/SvgRecorder.h"
#include "platform/Colors.h"

namespace {

class SvgOfCanvas : public ::testing::Test {
protected:
    // The lines of the picture between the white background and the end.
    std::string Shapes() const {
        const std::string svg = recorder.Svg();
        const std::string background = "fill=\"#ffffff\"/>\n";
        const std::size_t start = svg.find(background) + background.size();
        return svg.substr(start, svg.rfind("</svg>") - start);
    }

    // Staircases of 1000 points, blue and red by turns, none joining or
    // repeating another, until the recording is past its bound: traced a
    // segment at a time like curves, and in one call like polygons.
    void DrawPastTheBound() {
        std::size_t drawn = 0;
        for (int i = 0; drawn <= SvgRecorder::FoldAfterPoints; ++i) {
            canvas.Pen.Color = i % 2 ? clRed : clBlue;
            const std::vector<TPoint> stairs = Staircase(i);
            if (i % 2) {
                Trace(stairs);
            } else {
                canvas.Polyline(stairs.data(), static_cast<int>(stairs.size()) - 1);
            }
            drawn += stairs.size();
        }
    }

    void Trace(const std::vector<TPoint>& points) {
        canvas.MoveTo(points[0].X, points[0].Y);
        for (const TPoint& point : points) {
            canvas.LineTo(point.X, point.Y);
        }
    }

    // Steps of one pixel right and down, shifted by `shift`.
    static std::vector<TPoint> Staircase(int shift) {
        std::vector<TPoint> points;
        for (int k = 0; k < 1000; ++k) {
            points.push_back(TPoint{(k + 1) / 2 % 97 + shift % 7, k / 2 % 41 + shift / 7});
        }
        return points;
    }

    static std::string ImageOf(int width, int height, const std::string& png) {
        return "<image width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
               "\" image-rendering=\"optimizeSpeed\" style=\"image-rendering:pixelated\" "
               "xlink:href=\"data:image/png;base64," +
               Base64(png) + "\"/>\n";
    }

    TCanvas canvas{100, 50};
    SvgRecorder recorder{canvas};
};

TEST_F(SvgOfCanvas, SegmentsOfOneColorThatJoinAreOnePolyline) {
    canvas.Pen.Color = clBlue;
    canvas.MoveTo(10, 10);
    canvas.LineTo(20, 10);
    canvas.LineTo(20, 20);
    canvas.LineTo(20, 20); // draws nothing
    canvas.Pen.Color = clRed;
    canvas.LineTo(30, 20);
    EXPECT_EQ(Shapes(), "<polyline stroke=\"#0000ff\" stroke-width=\"1\" "
                        "points=\"10.5,10.5 20.5,10.5 20.5,20.5\"/>\n"
                        "<polyline stroke=\"#ff0000\" stroke-width=\"1\" "
                        "points=\"20.5,20.5 30.5,20.5\"/>\n");
}

TEST_F(SvgOfCanvas, ARunOfLinesIsRecordedAsItsLineTosOneByOne) {
    const TPoint run[] = {{20, 10}, {21, 11}, {21, 11}, {40, 12}, {10, 10}};
    canvas.Pen.Color = clRed;
    canvas.MoveTo(10, 10);
    canvas.LineTo(15, 10);
    canvas.LinesTo(run, 5);
    const std::string batched = Shapes();

    TCanvas single{100, 50};
    SvgRecorder singleRecorder{single};
    single.Pen.Color = clRed;
    single.MoveTo(10, 10);
    single.LineTo(15, 10);
    for (const TPoint& end : run) {
        single.LineTo(end.X, end.Y);
    }
    EXPECT_EQ(singleRecorder.Svg(), recorder.Svg());
    EXPECT_NE(batched.find("points=\"10.5,10.5 15.5,10.5 20.5,10.5"), std::string::npos) << batched;
}

TEST_F(SvgOfCanvas, FarLinesAreCutToTheirPartNearThePicture) {
    const TPoint far[] = {{-1000000000, 25}, {1000000000, 25}, {1000000000, 2000000000}};
    canvas.Polyline(far, 2);
    EXPECT_EQ(Shapes(),
              "<polyline stroke=\"#000000\" stroke-width=\"1\" points=\"-2,25.5 102,25.5\"/>\n");
}

TEST_F(SvgOfCanvas, MarksAndFillsKeepTheirColors) {
    canvas.Pen.Color = clRed;
    canvas.Brush.Color = clAqua;
    canvas.Ellipse(8, 8, 12, 12);
    canvas.Ellipse(200, 8, 204, 12); // outside: not kept
    canvas.FillRect({90, 40, 120, 60});
    EXPECT_EQ(Shapes(), "<ellipse cx=\"10\" cy=\"10\" rx=\"1.5\" ry=\"1.5\" fill=\"#00ffff\" "
                        "stroke=\"#ff0000\"/>\n"
                        "<rect x=\"90\" y=\"40\" width=\"10\" height=\"10\" fill=\"#00ffff\" "
                        "stroke=\"none\"/>\n");
}

TEST_F(SvgOfCanvas, AClearOfTheWholeAreaDropsWhatCameBefore) {
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 10);
    canvas.FillRect({-5, -5, 200, 200});
    EXPECT_EQ(
        Shapes(),
        "<rect x=\"0\" y=\"0\" width=\"100\" height=\"50\" fill=\"#ffffff\" stroke=\"none\"/>\n");
}

TEST_F(SvgOfCanvas, AShapePaintedOverByTheSameShapeIsDropped) {
    const TPoint curve[] = {{10, 10}, {20, 30}, {40, 35}};
    canvas.Pen.Color = clRed;
    canvas.Polyline(curve, 2);
    canvas.Ellipse(8, 8, 12, 12);
    canvas.Pen.Color = clWhite; // erased, as a drag does
    canvas.Polyline(curve, 2);
    canvas.Pen.Color = clBlack;
    canvas.Polyline(curve, 1); // another shape: the first two points only
    EXPECT_EQ(Shapes(), "<ellipse cx=\"10\" cy=\"10\" rx=\"1.5\" ry=\"1.5\" fill=\"#ffffff\" "
                        "stroke=\"#ff0000\"/>\n"
                        "<polyline stroke=\"#ffffff\" stroke-width=\"0.894\" "
                        "points=\"10.53125,10.5 20.53125,30.5\"/>\n"
                        "<polyline stroke=\"#ffffff\" stroke-width=\"0.97\" "
                        "points=\"20.5,30.53125 40.5,35.53125\"/>\n"
                        "<polyline stroke=\"#000000\" stroke-width=\"0.894\" "
                        "points=\"10.53125,10.5 20.53125,30.5\"/>\n");
}

TEST_F(SvgOfCanvas, PastItsBoundTheRecordingFoldsIntoAnImageOfTheRaster) {
    DrawPastTheBound();
    const std::string raster = EncodePng(canvas); // before the next shape
    canvas.Pen.Color = clBlack;
    canvas.MoveTo(10, 10);
    canvas.LineTo(20, 10);
    EXPECT_EQ(Shapes(), ImageOf(100, 50, raster) +
                            "<polyline stroke=\"#000000\" stroke-width=\"1\" "
                            "points=\"10.5,10.5 20.5,10.5\"/>\n");
}

TEST_F(SvgOfCanvas, TheFoldedImageKeepsItsSizeWhenTheCanvasResizes) {
    DrawPastTheBound();
    const std::string raster = EncodePng(canvas);
    canvas.Ellipse(8, 8, 12, 12);
    canvas.Resize(150, 30);
    const std::string svg = recorder.Svg();
    EXPECT_NE(svg.find("width=\"150\" height=\"30\" viewBox=\"0 0 150 30\""), std::string::npos);
    EXPECT_NE(svg.find(ImageOf(100, 50, raster)), std::string::npos);
}

TEST_F(SvgOfCanvas, AClearOfTheWholeAreaDropsTheFoldedImageToo) {
    DrawPastTheBound();
    canvas.Ellipse(8, 8, 12, 12); // folds
    canvas.FillRect({0, 0, 100, 50});
    EXPECT_EQ(
        Shapes(),
        "<rect x=\"0\" y=\"0\" width=\"100\" height=\"50\" fill=\"#ffffff\" stroke=\"none\"/>\n");
}

// As a drag does: each move erases the curve in white, which stays, and
// traces it again in red, a step along, a segment at a time.
TEST_F(SvgOfCanvas, ALongDragKeepsNoMoreThanTheBoundAfterItsLastImage) {
    for (int move = 0; move < 3 * static_cast<int>(SvgRecorder::FoldAfterPoints / 1000); ++move) {
        const std::vector<TPoint> stairs = Staircase(move);
        for (const TColor color : {clRed, clWhite}) {
            canvas.Pen.Color = color;
            Trace(stairs);
        }
    }
    const std::string svg = recorder.Svg();
    const std::size_t image = svg.find("<image");
    ASSERT_NE(image, std::string::npos);
    EXPECT_EQ(svg.find("<image", image + 1), std::string::npos);
    std::size_t polylines = 0;
    for (std::size_t at = svg.find("<polyline", image); at != std::string::npos;
         at = svg.find("<polyline", at + 1)) {
        ++polylines;
    }
    EXPECT_LE(polylines, SvgRecorder::FoldAfterPoints / 1000 + 2);
}

} // namespace
