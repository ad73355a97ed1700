// What the SVG of a figure holds: the shapes drawn since the last clear, in
// order, joined segments of one color as one polyline, far lines cut to the
// picture, shapes painted over by the same shape dropped.
#include <gtest/gtest.h>

#include <string>

#include "figure/SvgRecorder.h"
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

} // namespace
