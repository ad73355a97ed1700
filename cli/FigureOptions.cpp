#include "cli/FigureOptions.h"

#include <charconv>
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
        if (argument == "-o" || argument == "--size") {
            if (!hasValue) {
                throw UsageError(std::string(argument) + " needs a value");
            }
            const std::string_view value = argv[++i];
            if (argument == "-o") {
                options.output = value;
                continue;
            }
            const std::size_t x = value.find('x');
            options.width = Dimension(value.substr(0, x), value);
            options.height = Dimension(
                x == std::string_view::npos ? std::string_view() : value.substr(x + 1), value);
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
    if (!FigureFormatOf(options.output, options.format)) {
        throw UsageError("the output must end in .png or .svg, not \"" + options.output + "\"");
    }
    return options;
}

const char* const FigureUsage =
    "Usage: marovel-figure SCRIPT -o OUTPUT [--size WxH]\n"
    "       marovel-figure --help\n"
    "\n"
    "Plays the figure script SCRIPT on a drawing area of W x H pixels (631 x 435,\n"
    "the window's, unless given), through the same handlers the Marovel window\n"
    "calls, and writes the figure to OUTPUT: PNG (the pixels) when it ends in .png,\n"
    "SVG (the drawing operations) when it ends in .svg.\n"
    "\n"
    "An arithmetic error prints its message as \"line N: Floating point overflow.\"\n"
    "and the script goes on. A malformed line prints \"SCRIPT:N: what is wrong\"\n"
    "and nothing is written. Exit status: 0 when the figure is written, 1 when a\n"
    "file cannot be read or written, 2 for a malformed script or command line.\n"
    "\n";
