/*
 * Writes a drawing record as a TikZ picture, in units of one pixel whose TeX length comes from the
 * settings' width. Begin fixes that unit and the height used to flip y, writes the bounding box
 * and clip, and paints the white background. The shape calls append to a body and note each color
 * they use. End writes the header and one \definecolor per noted color before the body. This is
 * why the body is buffered until every color is known.
 */
#include "output/TikzWriter.h"

#include <charconv>
#include <cstdio>
#include <set>

#include "output/FigureText.h"

namespace {

// The name each color gets from its \definecolor.
std::string ColorName(TColor color) {
    return "marovel" + HexColor(color);
}

class TikzSink : public DrawingSink {
public:
    explicit TikzSink(const TexLength& width) : width_(width) {}

    void Begin(int width, int height) override {
        // The unit is the TeX width shared among the pixels of the width. A width of 12 with unit
        // cm over 600 pixels gives 0.02 cm per pixel.
        pixel_ = width_.value / width;
        height_ = height;
        body_ = "\\useasboundingbox (0,0) rectangle (" + std::to_string(width) + "," +
                std::to_string(height) + ");\n\\clip (0,0) rectangle (" + std::to_string(width) +
                "," + std::to_string(height) + ");\n";
        // The background goes through Fill and so through Use, which gives white its own
        // \definecolor.
        Fill({0, 0}, {double(width), double(height)}, clWhite);
    }

    void Polyline(TColor pen, std::span<const FigurePoint> points) override {
        body_ += "\\draw[" + Use(pen) + "] plot coordinates {";
        for (std::size_t i = 0; i < points.size(); ++i) {
            // A line break comes before points 0, 10, 20 and so on, and a space before the rest,
            // so each line holds at most ten coordinates.
            body_ += i % 10 == 0 ? "\n" : " "; // short lines for TeX
            AppendPoint(points[i]);
        }
        body_ += "};\n";
    }

    void Ellipse(FigurePoint centre, double radiusX, double radiusY, TColor pen,
                 TColor brush) override {
        body_ += "\\filldraw[draw=" + Use(pen) + ", fill=" + Use(brush) + "] ";
        AppendPoint(centre);
        body_ += " ellipse [x radius=";
        AppendFigureNumber(body_, radiusX);
        body_ += ", y radius=";
        AppendFigureNumber(body_, radiusY);
        body_ += "];\n";
    }

    void Fill(FigurePoint topLeft, FigurePoint bottomRight, TColor brush) override {
        body_ += "\\fill[" + Use(brush) + "] ";
        // With y flipped, the rectangle runs from the lower-left to the upper-right corner. At
        // height 100, rows 10 to 30 become y 70 to 90.
        AppendPoint({topLeft.X, bottomRight.Y});
        body_ += " rectangle ";
        AppendPoint({bottomRight.X, topLeft.Y});
        body_ += ";\n";
    }

    void End() override {
        std::string unit;
        AppendUnit(unit, pixel_);
        tikz_ = "% A Marovel figure: \\input it in a LaTeX document that loads tikz.\n"
                "\\begin{tikzpicture}[x=" +
                unit + ", y=" + unit + ", line width=" + unit +
                ", line cap=round, line join=round]\n";
        // colors_ is a set, so each color is defined once, in ascending TColor order.
        for (const TColor color : colors_) {
            char rgb[16];
            // The low byte is read as red, the next as green and the third as blue. The buffer
            // holds the longest case, 255,255,255.
            std::snprintf(rgb, sizeof rgb, "%u,%u,%u", color & 0xFF, (color >> 8) & 0xFF,
                          (color >> 16) & 0xFF);
            tikz_ += "\\definecolor{" + ColorName(color) + "}{RGB}{" + rgb + "}\n";
        }
        tikz_ += body_ + "\\end{tikzpicture}%\n"; // no space after it
    }

    std::string Take() { return std::move(tikz_); }

private:
    // Notes the color so that End defines it, and returns the name the body uses for it.
    std::string Use(TColor color) {
        colors_.insert(color);
        return ColorName(color);
    }

    // y upwards, from the drawing area's bottom edge.
    void AppendPoint(FigurePoint point) {
        body_ += '(';
        AppendFigureNumber(body_, point.X);
        body_ += ',';
        // Example at height 100: pixel row 0 maps to y 100, and row 100 to y 0.
        AppendFigureNumber(body_, height_ - point.Y);
        body_ += ')';
    }

    // One pixel in the width's unit, as exact as TeX reads it.
    void AppendUnit(std::string& text, double pixel) const {
        char digits[32];
        const auto end =
            std::to_chars(std::begin(digits), std::end(digits), pixel, std::chars_format::fixed, 10)
                .ptr;
        text.append(digits, end);
        text += width_.unit;
    }

    TexLength width_;
    double pixel_ = 1;
    int height_ = 0;
    std::set<TColor> colors_;
    std::string body_;
    std::string tikz_;
};

} // namespace

std::string WriteTikz(const TCanvas&, const DrawingRecord& record, const FigureSettings& settings) {
    // Only the settings' TikZ width shapes the output.
    TikzSink tikz(settings.tikzWidth);
    record.Feed(tikz);
    return tikz.Take();
}
