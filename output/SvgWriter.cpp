/*
 * Writes a drawing record as an SVG document by feeding it to a sink that appends one element per
 * shape to a string. Begin sets up the header, a clip path of the drawing area, a group that sets
 * the strokes' look once, and a white background. Each shape call then appends inside that group,
 * End closes the group and the document, and Take hands the text over. So Begin comes first, End
 * after the last shape, and Take last.
 */
#include "output/SvgWriter.h"

#include "output/FigureText.h"

namespace {

std::string Color(TColor color) {
    return "#" + HexColor(color);
}

// Written by hand: a few elements, the strokes' look set once on the group
// that holds them.
class SvgSink : public DrawingSink {
public:
    // The clip rectangle and the background both span width x height from the origin. Every shape
    // lies inside the group, so all of it is cut to that area.
    void Begin(int width, int height) override {
        const std::string w = std::to_string(width);
        const std::string h = std::to_string(height);
        svg_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
               w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
               "\">\n"
               "<defs><clipPath id=\"area\"><rect width=\"" +
               w + "\" height=\"" + h +
               "\"/></clipPath></defs>\n"
               "<g clip-path=\"url(#area)\" fill=\"none\" stroke-width=\"1\" "
               "stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
               "<rect width=\"" +
               w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
    }

    void Polyline(TColor pen, std::span<const FigurePoint> points) override {
        svg_ += "<polyline stroke=\"" + Color(pen) + "\" points=\"";
        for (const FigurePoint& point : points) {
            AppendFigureNumber(svg_, point.X);
            svg_ += ',';
            AppendFigureNumber(svg_, point.Y);
            svg_ += ' ';
        }
        // Each point ends in a space. Here the space after the last pair becomes the closing
        // quote: points (1,2) and (3,4) end as 1,2 3,4".
        svg_.back() = '"';
        svg_ += "/>\n";
    }

    void Ellipse(FigurePoint centre, double radiusX, double radiusY, TColor pen,
                 TColor brush) override {
        svg_ += "<ellipse cx=\"";
        AppendFigureNumber(svg_, centre.X);
        svg_ += "\" cy=\"";
        AppendFigureNumber(svg_, centre.Y);
        svg_ += "\" rx=\"";
        AppendFigureNumber(svg_, radiusX);
        svg_ += "\" ry=\"";
        AppendFigureNumber(svg_, radiusY);
        svg_ += "\" fill=\"" + Color(brush) + "\" stroke=\"" + Color(pen) + "\"/>\n";
    }

    void Fill(FigurePoint topLeft, FigurePoint bottomRight, TColor brush) override {
        svg_ += "<rect x=\"";
        AppendFigureNumber(svg_, topLeft.X);
        svg_ += "\" y=\"";
        AppendFigureNumber(svg_, topLeft.Y);
        svg_ += "\" width=\"";
        // Width and height are the corners' differences. A corner pair of (2,3) and (10,7) gives
        // width 8 and height 4.
        AppendFigureNumber(svg_, bottomRight.X - topLeft.X);
        svg_ += "\" height=\"";
        AppendFigureNumber(svg_, bottomRight.Y - topLeft.Y);
        svg_ += "\" fill=\"" + Color(brush) + "\"/>\n";
    }

    void End() override { svg_ += "</g>\n</svg>\n"; }

    // Moves the text out, so it is meant to be called once, after End.
    std::string Take() { return std::move(svg_); }

private:
    std::string svg_;
};

} // namespace

// Take is read only after Feed returns, so the result holds whatever the record's calls appended.
std::string WriteSvg(const TCanvas&, const DrawingRecord& record, const FigureSettings&) {
    SvgSink svg;
    record.Feed(svg);
    return svg.Take();
}
