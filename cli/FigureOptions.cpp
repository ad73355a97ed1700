#include "cli/FigureOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

int Dimension(std::string_view text, std::string_view size) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1) {
        throw UsageError("--size takes WxH, two whole numbers from 1, not \"" + std::string(size) +
                         "\"");
    }
    return value;
}

int Scale(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > 8) {
        throw UsageError("--scale takes a whole number from 1 to 8, not \"" + std::string(text) +
                         "\"");
    }
    return value;
}

// A decimal number and a unit TeX knows, from 1 cm to 5 m: TeX's lengths
// end short of 6 m, and the pixel of a narrower figure is too fine for them.
TexLength Width(std::string_view text) {
    struct Unit {
        std::string_view name;
        double centimetres;
    };
    constexpr Unit units[] = {
        {"cm", 1}, {"mm", 0.1}, {"in", 2.54}, {"pt", 2.54 / 72.27}, {"bp", 2.54 / 72}};
    TexLength length;
    const char* const last = text.data() + text.size();
    const auto [end, error] =
        std::from_chars(text.data(), last, length.value, std::chars_format::fixed);
    length.unit = std::string_view(end, static_cast<std::size_t>(last - end));
    for (const Unit& unit : units) {
        const double centimetres = length.value * unit.centimetres;
        if (error == std::errc() && end != text.data() && length.unit == unit.name &&
            centimetres >= 1 && centimetres <= 500) {
            return length;
        }
    }
    throw UsageError("--width takes a length from 1cm to 500cm in cm, mm, in, pt or bp, such as "
                     "12cm, not \"" +
                     std::string(text) + "\"");
}

} // namespace

FigureOptions ParseFigureOptions(int argc, const char* const* argv) {
    FigureOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return options;
        }
        if (argument == "-o" || argument == "--size" || argument == "--scale" ||
            argument == "--width") {
            if (!hasValue) {
                throw UsageError(std::string(argument) + " needs a value");
            }
            const std::string_view value = argv[++i];
            if (argument == "-o") {
                options.output = value;
            } else if (argument == "--scale") {
                options.settings.pngScale = Scale(value);
            } else if (argument == "--width") {
                options.settings.tikzWidth = Width(value);
            } else {
                const std::size_t x = value.find('x');
                options.width = Dimension(value.substr(0, x), value);
                options.height = Dimension(
                    x == std::string_view::npos ? std::string_view() : value.substr(x + 1), value);
            }
        } else if (argument.starts_with('-') && argument.size() > 1) {
            throw UsageError("unknown option \"" + std::string(argument) + "\"");
        } else if (options.script.empty()) {
            options.script = argument;
        } else {
            throw UsageError("one script only, not also \"" + std::string(argument) + "\"");
        }
    }
    if (options.script.empty() || options.output.empty()) {
        throw UsageError("a script and -o OUTPUT are needed");
    }
    options.format = FigureFormatOf(options.output);
    if (!options.format) {
        throw UsageError("the output must end in one of " + FigureExtensions() + ", not \"" +
                         options.output + "\"");
    }
    return options;
}

const char* const FigureUsage =
    "Usage: marovel-figure SCRIPT -o OUTPUT [--size WxH] [--scale K] [--width LENGTH]\n"
    "       marovel-figure --help\n"
    "\n"
    "Plays the figure script SCRIPT on a drawing area of W x H pixels (631 x 435,\n"
    "the window's, unless given), through the same handlers the Marovel window\n"
    "calls, and writes the figure to OUTPUT in the format its extension names,\n"
    "in any case:\n"
    "\n"
    "  .png   the drawing area's pixels, exactly; --scale K (1 to 8, 1 unless\n"
    "         given) writes each pixel as a block of K x K, for slides\n"
    "  .svg   a vector figure, smooth at any zoom, one unit a pixel\n"
    "  .pdf   the same vector figure as a PDF page, one point a pixel\n"
    "  .tikz  the same figure as a tikzpicture for \\input in a LaTeX document\n"
    "         that loads tikz, y upwards; --width LENGTH (12cm unless given;\n"
    "         cm, mm, in, pt or bp) is the width of the drawing area in it\n"
    "\n"
    "An arithmetic error prints its message as \"line N: Floating point overflow.\"\n"
    "and the script goes on. A malformed line prints \"SCRIPT:N: what is wrong\"\n"
    "and nothing is written. Exit status: 0 when the figure is written, 1 when a\n"
    "file cannot be read or written, 2 for a malformed script or command line.\n"
    "\n";
