/*
 * Turns marovel-figure's command line into a FigureOptions, and refuses anything malformed with a
 * UsageError that quotes the text given. ParseFigureOptions walks the arguments once. It sends
 * bare words to Parser::Script and each known option with its value to Parser::Set, which converts
 * and range-checks the value at once. Parser::Finish runs only after every argument is seen,
 * because whether the output is a still figure or an animation, and so which options fit, depends
 * on the output name and the options together. The given_ flags are shared by Set's check for
 * repeats and Finish's checks for options the output would leave unused.
 */
#include "cli/FigureOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

#include "output/FramePattern.h"
#include "platform/Canvas.h"
#include "script/ShownText.h"

namespace {

// Every refusal quotes the offending text through this, between double quotes and in the form
// ShownText gives.
std::string Quoted(std::string_view text) {
    return "\"" + ShownText(text) + "\"";
}

// Parses one side of --size; `size` is the whole WxH text, used only to quote it in a message.
int Dimension(std::string_view text, std::string_view size) {
    constexpr int Largest = TCanvas::DefaultSizeLimit;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number that is too large is told apart from text that is no number. For example,
    // "99999999999" overflows int, and from_chars reports result_out_of_range with every digit
    // consumed, so it counts as a number.
    const bool number = !text.empty() && end == text.data() + text.size() &&
                        (error == std::errc() || error == std::errc::result_out_of_range);
    // The limit test comes first, so a value over DefaultSizeLimit is reported as too large rather
    // than as malformed.
    if (number && (error == std::errc::result_out_of_range || value > Largest)) {
        throw UsageError("--size takes at most " + std::to_string(Largest) + "x" +
                         std::to_string(Largest) + ", the raster's limit, not " + Quoted(size));
    }
    // Empty text, trailing characters, zero and negatives land here. from_chars takes a leading
    // minus, so "-5" parses and is refused by value < 1, while a plus sign makes the text no
    // number at all.
    if (!number || value < 1) {
        throw UsageError("--size takes WxH, two whole numbers from 1, not " + Quoted(size));
    }
    return value;
}

// A whole number from `low` to `high`, the value of `option`.
int WholeNumber(std::string_view option, std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Unlike Dimension, overflow is refused like any other bad value. For example, --scale 3.0
    // stops at the dot and fails the end test, and --scale 9 is above a high bound of 8.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        throw UsageError(std::string(option) + " takes a whole number from " + std::to_string(low) +
                         " to " + std::to_string(high) + ", not " + Quoted(text));
    }
    return value;
}

// Seconds as a decimal such as 1.5, from 0 to the longest hold.
double HoldSeconds(std::string_view text) {
    double value = 0;
    // chars_format::fixed takes no exponent, so "1e3" stops after the 1 and is refused for its
    // trailing text; empty text is an error from from_chars.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The negated range test also refuses a NaN, because a NaN fails both comparisons.
    if (error != std::errc() || end != text.data() + text.size() ||
        !(value >= 0 && value <= AnimationTiming::MaxHold)) {
        throw UsageError("--hold takes SECONDS from 0 to 60, not " + Quoted(text));
    }
    return value;
}

// Whether `text` is `lower` in any case.
bool SameInAnyCase(std::string_view text, std::string_view lower) {
    // ranges::equal also requires equal lengths. Only `text` is lowered, so `lower` matches only
    // if it is already lower case.
    return std::ranges::equal(text, lower, [](char any, char letter) {
        return std::tolower(static_cast<unsigned char>(any)) == letter;
    });
}

bool EndsInGif(std::string_view name) {
    constexpr std::string_view gif = ".gif";
    // The size test keeps substr in range: "gif" alone, at three characters, is not a .gif name,
    // while "FIG.GIF" is.
    return name.size() >= gif.size() && SameInAnyCase(name.substr(name.size() - gif.size()), gif);
}

// A decimal number and a unit TeX knows, from 1 cm to 5 m: TeX's lengths
// end short of 6 m, and the pixel of a narrower figure is too fine for them.
TexLength Width(std::string_view text) {
    struct Unit {
        std::string_view name;
        double centimetres;
    };
    // Each unit's size in centimetres, for the 1 cm to 500 cm check; pt is 1/72.27 inch and bp is
    // 1/72 inch, as in TeX.
    constexpr Unit units[] = {
        {"cm", 1}, {"mm", 0.1}, {"in", 2.54}, {"pt", 2.54 / 72.27}, {"bp", 2.54 / 72}};
    TexLength length;
    const char* const last = text.data() + text.size();
    const auto [end, error] =
        std::from_chars(text.data(), last, length.value, std::chars_format::fixed);
    // Whatever follows the number is the unit, with no space allowed: "12 cm" leaves " cm", which
    // matches no entry.
    length.unit = std::string_view(end, static_cast<std::size_t>(last - end));
    for (const Unit& unit : units) {
        const double centimetres = length.value * unit.centimetres;
        // The text is kept only when the number parsed and its unit and range fit one entry. For
        // example, 6in is 15.24 cm and is kept, 10pt is about 0.35 cm and is refused, and 5m has
        // no entry.
        if (error == std::errc() && end != text.data() && length.unit == unit.name &&
            centimetres >= 1 && centimetres <= 500) {
            return length;
        }
    }
    throw UsageError("--width takes a length from 1cm to 500cm in cm, mm, in, pt or bp, such as "
                     "12cm, not " +
                     Quoted(text));
}

// The formats' names as --format takes them: the extensions without the dot.
std::string FormatNames() {
    std::string names;
    for (const FigureFormat& format : FigureFormats()) {
        names += (names.empty() ? "" : ", ") + std::string(format.extension.substr(1));
    }
    return names;
}

const FigureFormat& Format(std::string_view text) {
    // One leading dot is dropped and case is ignored, so "png", ".png" and ".PNG" name the same
    // format.
    const std::string_view name = text.starts_with('.') ? text.substr(1) : text;
    for (const FigureFormat& format : FigureFormats()) {
        if (SameInAnyCase(name, format.extension.substr(1))) {
            return format;
        }
    }
    // This is reached only when no still format matched, so gif gets a message that points to a
    // .gif output name instead.
    if (SameInAnyCase(name, "gif")) {
        throw UsageError("--format takes no gif: an animation is written as it plays, to a file "
                         "whose name ends in .gif");
    }
    throw UsageError("--format takes one of " + FormatNames() + ", not " + Quoted(text));
}

// The format to write in: --format's, which a named output's own extension,
// when it names a format, must agree with; or the extension's.
const FigureFormat* OutputFormat(const std::string& output, const FigureFormat* asked) {
    // Standard output has no name to take an extension from, so --format must be given.
    if (output == StandardStream) {
        if (!asked) {
            throw UsageError("-o - writes to standard output, which needs --format with one of " +
                             FormatNames());
        }
        return asked;
    }
    const FigureFormat* const named = FigureFormatOf(output);
    // When both are known they must be the same entry, compared by address. For example, -o
    // fig.svg --format pdf is refused, while an output whose extension names no format takes
    // --format's.
    if (asked && named && asked != named) {
        throw UsageError("--format " + std::string(asked->extension.substr(1)) +
                         " does not match the output's extension: " + Quoted(output));
    }
    if (!asked && !named) {
        throw UsageError("the output must end in one of " + FigureExtensions() +
                         " or .gif, or be a frame pattern such as f-%04d.png, not " +
                         Quoted(output) + ", or --format must name its format");
    }
    return asked ? asked : named;
}

// The options that take a value, each as -o FILE (the short ones), --name
// VALUE or --name=VALUE.
enum class Valued { Output, Size, Scale, Width, Format, Fps, Hold, Loop };

struct ValuedOption {
    Valued option;
    std::string_view name;
    std::string_view shortName;
};

// Finish, RefuseOtherFormatsOptions and given_ index this table by the Valued value cast to int,
// so it must keep one entry per enumerator, in the enum's order.
constexpr ValuedOption ValuedOptions[] = {
    {Valued::Output, "--output", "-o"}, {Valued::Size, "--size", ""},
    {Valued::Scale, "--scale", ""},     {Valued::Width, "--width", ""},
    {Valued::Format, "--format", ""},   {Valued::Fps, "--fps", ""},
    {Valued::Hold, "--hold", ""},       {Valued::Loop, "--loop", ""},
};

// The options that only one format of still figure takes.
struct FormatOption {
    Valued option;
    std::string_view extension;
};

// Options that one still format alone uses; each is refused for any other output, an animation
// included.
constexpr FormatOption FormatOptions[] = {{Valued::Scale, ".png"}, {Valued::Width, ".tikz"}};

class Parser {
public:
    void Set(const ValuedOption& option, std::string_view value) {
        // A repeat is refused before its value is looked at, so --scale 2 --scale 2 fails even
        // though both values are valid.
        bool& given = given_[static_cast<int>(option.option)];
        if (given) {
            throw UsageError(std::string(option.name) + " is given more than once");
        }
        given = true;
        switch (option.option) {
        case Valued::Output:
            // An empty value comes from --output= or from an empty argument after -o.
            if (value.empty()) {
                throw UsageError("--output needs a file name, or - for standard output");
            }
            options_.output = value;
            return;
        case Valued::Size: {
            // Only a lower-case x splits the text; without one, the height is read from empty text
            // and refused. For example, 640x480 gives 640 and 480, while 640X480, 640x and
            // 640x480x2 are all refused by Dimension.
            const std::size_t x = value.find('x');
            options_.width = Dimension(value.substr(0, x), value);
            options_.height = Dimension(
                x == std::string_view::npos ? std::string_view() : value.substr(x + 1), value);
            return;
        }
        case Valued::Scale:
            options_.settings.pngScale = WholeNumber(option.name, value, 1, 8);
            return;
        case Valued::Width:
            options_.settings.tikzWidth = Width(value);
            return;
        case Valued::Format:
            format_ = &Format(value);
            return;
        case Valued::Fps:
            options_.timing.fps =
                WholeNumber(option.name, value, AnimationTiming::MinFps, AnimationTiming::MaxFps);
            return;
        case Valued::Hold:
            options_.timing.hold = HoldSeconds(value);
            return;
        case Valued::Loop:
            options_.timing.loops = WholeNumber(option.name, value, 1, AnimationTiming::MaxLoops);
            return;
        }
    }

    // Every argument that is not an option lands here, so a second one, such as a stray word after
    // the script, is refused.
    void Script(std::string_view name) {
        if (!options_.script.empty()) {
            throw UsageError("one script only, not also " + Quoted(name));
        }
        // An empty argument does not start with a dash, so it arrives here as the script's name.
        if (name.empty()) {
            throw UsageError("the script's name is empty");
        }
        options_.script = name;
    }

    void Help() { options_.help = true; }

    FigureOptions Finish() {
        // --help skips every later check, so -h alone, with no script or output, is accepted;
        // arguments before it have already been checked.
        if (options_.help) {
            return options_;
        }
        if (options_.script.empty() || options_.output.empty()) {
            throw UsageError("a script and -o OUTPUT are needed");
        }
        // An animation is recognised by its name alone: a .gif ending in any case, or any % in the
        // name. .gif wins when both appear, so f-%d.gif is written as a GIF.
        if (options_.output != StandardStream &&
            (EndsInGif(options_.output) || options_.output.find('%') != std::string::npos)) {
            if (format_) {
                throw UsageError("--format is for a still figure, not the animation " +
                                 Quoted(options_.output));
            }
            options_.animation = EndsInGif(options_.output) ? FigureOptions::Animation::Gif
                                                            : FigureOptions::Animation::Frames;
            if (options_.animation == FigureOptions::Animation::Frames) {
                try {
                    // The FramePattern is built only to validate the name; its error is rethrown
                    // as a UsageError like every other refusal here.
                    FramePattern{options_.output};
                } catch (const FramePatternError& error) {
                    throw UsageError(error.what());
                }
            }
            // An empty extension equals no entry of FormatOptions, so --scale and --width are
            // refused for every animation.
            RefuseOtherFormatsOptions({});
            return options_;
        }
        // For a still figure the timing options are refused; their names come from ValuedOptions
        // through the enum index.
        for (const Valued timing : {Valued::Fps, Valued::Hold, Valued::Loop}) {
            if (given_[static_cast<int>(timing)]) {
                throw UsageError(std::string(ValuedOptions[static_cast<int>(timing)].name) +
                                 " times an animation, a .gif or a frame pattern, not " +
                                 Quoted(options_.output));
            }
        }
        // The format is settled before the format-only options are checked, because --scale fits
        // only once the format turns out to be PNG: -o fig.svg --scale 2 is refused.
        options_.format = OutputFormat(options_.output, format_);
        RefuseOtherFormatsOptions(options_.format->extension);
        return options_;
    }

private:
    // An option that the output's format (none for an animation) would
    // leave unused is refused, rather than a figure written without it.
    void RefuseOtherFormatsOptions(std::string_view extension) const {
        for (const FormatOption& only : FormatOptions) {
            if (given_[static_cast<int>(only.option)] && extension != only.extension) {
                throw UsageError(std::string(ValuedOptions[static_cast<int>(only.option)].name) +
                                 " is for a " + std::string(only.extension) + " figure, not " +
                                 Quoted(options_.output));
            }
        }
    }

    FigureOptions options_;
    const FigureFormat* format_ = nullptr;
    // One flag per ValuedOptions entry, set by Set and read by Finish.
    bool given_[std::size(ValuedOptions)] = {};
};

} // namespace

FigureOptions ParseFigureOptions(int argc, const char* const* argv) {
    Parser parser;
    bool optionsEnded = false;
    // argv[0] is skipped; options and the script may come in any order.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // After --, any argument that does not start with a dash, and StandardStream itself, are
        // taken as the script's name, so a script named -x needs -- before it.
        if (optionsEnded || !argument.starts_with('-') || argument == StandardStream) {
            parser.Script(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Help ends the scan, so an unknown option after --help is never reported.
        if (argument == "--help" || argument == "-h") {
            parser.Help();
            break;
        }
        // Only long options split at the first '=', so -o=fig.png and -ofig.png match no name and
        // are unknown options.
        const std::size_t equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
        const std::string_view name = argument.substr(0, equals);
        const auto option = std::ranges::find_if(ValuedOptions, [name](const ValuedOption& o) {
            return name == o.name || (!o.shortName.empty() && name == o.shortName);
        });
        if (option == std::end(ValuedOptions)) {
            throw UsageError("unknown option " + Quoted(argument));
        }
        if (equals != argument.npos) {
            parser.Set(*option, argument.substr(equals + 1));
        } else if (i + 1 < argc) {
            parser.Set(*option, argv[++i]);
        } else {
            throw UsageError(std::string(argument) + " needs a value");
        }
    }
    // Checks that depend on several options together wait until every argument has been seen.
    return parser.Finish();
}

// The ranges and defaults in this text are literal numbers, not drawn from the constants the
// checks use, so a change to a limit means changing the text as well.
const char* const FigureUsage =
    "Usage: marovel-figure SCRIPT -o OUTPUT [--format EXT] [--size WxH] [--scale K]\n"
    "                      [--width LENGTH] [--fps N] [--hold SECONDS] [--loop N]\n"
    "       marovel-figure --help\n"
    "\n"
    "Plays the figure script SCRIPT (- for standard input) on a drawing area of\n"
    "W x H pixels (631 x 435, the window's, unless given), through the same\n"
    "handlers the Marovel window calls, and writes the figure to OUTPUT in the\n"
    "format its extension names, in any case, or --format names:\n"
    "\n"
    "  .png   the drawing area's pixels, exactly; --scale K (1 to 8, 1 unless\n"
    "         given) writes each pixel as a block of K x K, for slides\n"
    "  .svg   a vector figure, smooth at any zoom, one unit a pixel\n"
    "  .pdf   the same vector figure as a PDF page, one point a pixel\n"
    "  .tikz  the same figure as a tikzpicture for \\input in a LaTeX document\n"
    "         that loads tikz, y upwards; --width LENGTH (12cm unless given;\n"
    "         cm, mm, in, pt or bp) is the width of the drawing area in it\n"
    "  .gif   the animation of the script as it plays, written as it plays: a\n"
    "         frame after each event that changes the drawing (a click, a\n"
    "         button, each character of the index field, each move of a drag),\n"
    "         the window's colors exactly\n"
    "  a name with %d or %0Nd, such as frames/f-%04d.png: the same frames as\n"
    "         numbered PNG files, and frames.txt beside them with each one's\n"
    "         duration for ffmpeg (ffmpeg -i frames/frames.txt ...); the folder\n"
    "         must exist, older frames past the last are left as they are\n"
    "\n"
    "An animation's frame lasts 1/N seconds (--fps N, 1 to 100, 25 unless given),\n"
    "the script's pause SECONDS holds it longer, the last is held --hold SECONDS\n"
    "(0 to 60, 2 unless given); a GIF loops forever, or plays --loop N times\n"
    "(1 to 65536). Above 50 fps, browsers play a GIF slower than it says.\n"
    "\n"
    "Options, each given once; a long one's value also as --name=VALUE:\n"
    "  -o, --output OUTPUT  the file to write; - for standard output\n"
    "  --format EXT         png, svg, pdf or tikz: the format, needed with -o -;\n"
    "                       with a named OUTPUT it must match the extension, and\n"
    "                       it names the format of an OUTPUT that has none\n"
    "  --size WxH           the drawing area, at most 8192x8192\n"
    "  --scale K            the PNG's block of pixels\n"
    "  --width LENGTH       the TikZ picture's width\n"
    "  --fps N              an animation's frames a second\n"
    "  --hold SECONDS       how long an animation's last frame shows, as 1.5\n"
    "  --loop N             how many times a GIF plays\n"
    "  --                   ends the options: what follows is the script's name\n"
    "\n"
    "An arithmetic error prints its message as \"line N: Floating point overflow.\"\n"
    "and the script goes on. A malformed line prints \"SCRIPT:N: what is wrong\"\n"
    "before anything is played, and nothing is written. A script may hold at most\n"
    "256 MB. On a terminal, a run that takes over a second shows the line it is at\n"
    "and the drag's move; Ctrl+C stops it and writes nothing.\n"
    "An OUTPUT that is there, an animation's files too, is replaced by the whole\n"
    "figure or left as it was, whatever signal comes: it keeps its permission\n"
    "bits, a symbolic link is written through, a read-only file is refused.\n"
    "man marovel-figure says more.\n"
    "Exit status: 0 when the figure is written, 1 when a file cannot be read or\n"
    "written or memory runs out, 2 for a malformed script or command line, or an\n"
    "OUTPUT that is the SCRIPT itself.\n"
    "\n";
