/*
 * Reads figure scripts into FigureAction values, and writes text in the escaped form that a text
 * line reads. ForEachFigureAction cuts the script into lines, drops each comment and the blanks
 * before the action word, and passes the word and the rest of the line to Parse. Parse picks the
 * kind by the word and checks the arguments through Arguments, Integer, Point, Dimension, Seconds
 * and Unescaped. A failed check throws FigureScriptError with the line's number, and no later line
 * is read.
 */
#include "script/FigureScript.h"

#include <charconv>
#include <limits>

#include "platform/Canvas.h"

#include "script/ShownText.h"

namespace {

// The number of moves a drag makes when its line gives no STEPS.
constexpr int DefaultDragSteps = 10;
constexpr std::string_view Blanks = " \t";

// One line of the script with its comment cut and its leading blanks gone. action is its first
// word, rest is what follows that word's first blank, and Fail throws with the line's number. On
// an empty or all-blank rest, Text's find_last_not_of gives npos, which plus one wraps to 0, so
// the text is empty.
struct Line {
    int number;
    std::string_view action;
    std::string_view rest; // after the action and one blank

    // The rest less the blanks at its end: a text argument.
    std::string_view Text() const { return rest.substr(0, rest.find_last_not_of(Blanks) + 1); }

    [[noreturn]] void Fail(const std::string& what) const { throw FigureScriptError(number, what); }
};

// Splits on spaces and tabs, skipping runs of them; empty or all-blank text gives no words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t start = text.find_first_not_of(Blanks); start != std::string_view::npos;) {
        // The last word has no blank after it, so npos is capped at the text's end.
        const std::size_t end = std::min(text.find_first_of(Blanks, start), text.size());
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(Blanks, end);
    }
    return words;
}

std::int32_t Integer(const Line& line, std::string_view word) {
    std::string_view digits = word;
    // A plus is dropped only when no minus follows it: "+12" reads as 12, while "+-5" keeps its
    // plus and fails below.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') {
        digits.remove_prefix(1); // from_chars takes no plus sign
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Trailing characters such as "12a", an empty word (as "5," gives for Y) or a lone "+" all
    // read as not an integer.
    if (end != digits.data() + digits.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range) || digits.empty()) {
        line.Fail(QuotedWord(word) + " is not an integer");
    }
    // A value too large for long long comes back as result_out_of_range. One that fits long long
    // but not 32 bits, such as 3000000000, is caught by the bounds. Both get the range message.
    if (error == std::errc::result_out_of_range ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        line.Fail(QuotedWord(word) + " lies outside the 32-bit range");
    }
    return static_cast<std::int32_t>(value);
}

// A decimal without exponent or sign in the pause's range, which "nan" and
// "inf" are not in.
double Seconds(const Line& line, std::string_view word) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::fixed);
    // The negated test also fails a NaN, for which both comparisons are false. Fixed format stops
    // at an exponent, so "1e2" leaves characters unread and fails.
    if (error != std::errc() || end != word.data() + word.size() ||
        !(value >= ShortestPause && value <= LongestPause)) {
        line.Fail("pause takes SECONDS from 0.01 to 60, not " + QuotedWord(word));
    }
    return value;
}

// A width or height of the drawing area.
std::int32_t Dimension(const Line& line, std::string_view word) {
    const std::int32_t value = Integer(line, word);
    // Negative sizes are refused here, although Integer accepts them.
    if (value < 0 || value > TCanvas::DefaultSizeLimit) {
        line.Fail("size takes W and H from 0 to " + std::to_string(TCanvas::DefaultSizeLimit) +
                  ", not " + QuotedWord(word));
    }
    return value;
}

// The value of one hex digit of either case, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// A `text` line's TEXT: "\\" and "\xHH" stand for the bytes they name.
std::string Unescaped(const Line& line, std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\\') {
            bytes += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
                   HexDigit(text[i + 3]) >= 0) {
            // "\x4a" gives 4 * 16 + 10 = 74, and i moves onto the last digit so that the loop's
            // step passes it.
            bytes += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else {
            // The message shows up to four characters from the backslash; a lone backslash at the
            // end shows only itself.
            line.Fail(QuotedWord(text.substr(i, 4)) +
                      " is no escape: text takes \\\\ for a backslash and \\xHH for a byte");
        }
    }
    return bytes;
}

TPoint Point(const Line& line, std::string_view word) {
    // The first comma splits the point, so "3,4,5" leaves "4,5" as Y, which Integer refuses.
    const std::size_t comma = word.find(',');
    if (comma == std::string_view::npos) {
        line.Fail(QuotedWord(word) + " is not a point X,Y");
    }
    return TPoint{Integer(line, word.substr(0, comma)), Integer(line, word.substr(comma + 1))};
}

std::vector<std::string_view> Arguments(const Line& line, std::size_t least, std::size_t most,
                                        const char* usage) {
    std::vector<std::string_view> words = Words(line.rest);
    // Too few and too many words both fail: "click 1" gives "click takes X Y, not 1 argument".
    if (words.size() < least || words.size() > most) {
        line.Fail(std::string(line.action) + " takes " + usage + ", not " +
                  std::to_string(words.size()) + " argument" + (words.size() == 1 ? "" : "s"));
    }
    return words;
}

// words[first] and words[first + 1] as a point's X and Y.
TPoint PointOfWords(const Line& line, const std::vector<std::string_view>& words,
                    std::size_t first) {
    return TPoint{Integer(line, words[first]), Integer(line, words[first + 1])};
}

// The line's two arguments X and Y.
TPoint OnlyPoint(const Line& line) {
    return PointOfWords(line, Arguments(line, 2, 2, "X Y"), 0);
}

FigureAction Parse(const Line& line) {
    // Value-initialized, so the members a kind does not use stay zero or empty, and two parses of
    // the same line compare equal.
    FigureAction action{};
    action.line = line.number;
    if (line.action == "click") {
        action.kind = FigureAction::Click;
        action.points = {OnlyPoint(line)};
    } else if (line.action == "drag") {
        const auto words = Arguments(line, 4, 5, "X0 Y0 X1 Y1 [STEPS]");
        action.kind = FigureAction::Drag;
        action.points = {PointOfWords(line, words, 0), PointOfWords(line, words, 2)};
        // Drag divides by steps, so only 1 or more is accepted; a line without STEPS gets
        // DefaultDragSteps.
        action.steps = words.size() == 5 ? Integer(line, words[4]) : DefaultDragSteps;
        if (action.steps < 1) {
            line.Fail("drag takes at least 1 step, not " + std::to_string(action.steps));
        }
    } else if (line.action == "press") {
        const auto words = Arguments(line, 1, std::numeric_limits<std::size_t>::max(), "CAPTION");
        std::string caption;
        for (std::string_view word : words) {
            // The words are rejoined with single spaces, so "press Convex   hull" finds the
            // caption "Convex hull".
            caption += (caption.empty() ? "" : " ") + std::string(word);
        }
        action.kind = FigureAction::Press;
        if (!CommandWithCaption(caption, action.command)) {
            line.Fail("no button has the caption " + QuotedWord(caption));
        }
    } else if (line.action == "field") {
        action.kind = FigureAction::Field;
        // Unlike text, field takes its TEXT as written, and its backslashes stay backslashes.
        action.text = line.Text();
    } else if (line.action == "points") {
        const auto words =
            Arguments(line, 1, std::numeric_limits<std::size_t>::max(), "X,Y X,Y ...");
        action.kind = FigureAction::Points;
        for (std::string_view word : words) {
            action.points.push_back(Point(line, word));
        }
    } else if (line.action == "move" || line.action == "down" || line.action == "up") {
        action.kind = line.action == "move"   ? FigureAction::Move
                      : line.action == "down" ? FigureAction::Down
                                              : FigureAction::Up;
        action.points = {OnlyPoint(line)};
    } else if (line.action == "text") {
        action.kind = FigureAction::Text;
        action.text = Unescaped(line, line.Text());
    } else if (line.action == "size") {
        const auto words = Arguments(line, 2, 2, "W H");
        action.kind = FigureAction::Size;
        action.points = {TPoint{Dimension(line, words[0]), Dimension(line, words[1])}};
    } else if (line.action == "pause") {
        const auto words = Arguments(line, 1, 1, "SECONDS");
        action.kind = FigureAction::Pause;
        action.seconds = Seconds(line, words[0]);
    } else {
        line.Fail("unknown action " + QuotedWord(line.action));
    }
    return action;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

int ForEachFigureAction(std::string_view script,
                        const std::function<void(const FigureAction&)>& each) {
    if (script.starts_with(ByteOrderMark)) {
        script.remove_prefix(ByteOrderMark.size());
    }
    int number = 0;
    for (std::size_t start = 0; start < script.size();) {
        // A line ends at "\n", at "\r\n" or at a lone "\r", as in the files
        // of any system.
        const std::size_t end = std::min(script.find_first_of("\r\n", start), script.size());
        std::string_view text = script.substr(start, end - start);
        // "\r\n" advances two bytes, so it ends one line, not two. A final line end starts no
        // further line, so "a\n" counts as 1 line.
        start = end + (script.substr(end).starts_with("\r\n") ? 2 : 1);
        ++number;
        // Checked before the comment is cut, so a NUL inside a comment also fails the script.
        if (text.find('\0') != std::string_view::npos) {
            throw FigureScriptError(number, "contains a NUL byte");
        }
        // '#' always starts a comment, even inside TEXT, which is why ScriptText escapes it.
        text = text.substr(0, text.find('#'));
        const std::size_t first = text.find_first_not_of(Blanks);
        if (first == std::string_view::npos) {
            continue;
        }
        text.remove_prefix(first);
        const std::size_t split = std::min(text.find_first_of(Blanks), text.size());
        const std::string_view rest = text.substr(split);
        // rest drops only the one blank right after the action word, so any further leading blanks
        // of a TEXT are kept.
        each(Parse(Line{number, text.substr(0, split),
                        rest.substr(std::min<std::size_t>(rest.size(), 1))}));
    }
    // Blank and comment lines are counted too, so the result is the script's number of lines.
    return number;
}

int CheckFigureScript(std::string_view script) {
    return ForEachFigureAction(script, [](const FigureAction&) {});
}

std::vector<FigureAction> ParseFigureScript(std::string_view script) {
    std::vector<FigureAction> actions;
    ForEachFigureAction(script,
                        [&actions](const FigureAction& action) { actions.push_back(action); });
    return actions;
}

std::string ScriptText(std::string_view text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A blank is escaped only when nothing but blanks follows it, because Line::Text would
        // trim it: "a b  " becomes "a b\x20\x20".
        const bool blankAtEnd = (byte == ' ' || byte == '\t') &&
                                text.find_first_not_of(Blanks, i) == std::string_view::npos;
        if (byte == '\\') {
            line += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F || byte == '#' || blankAtEnd) {
            constexpr char digits[] = "0123456789abcdef";
            // The high four bits, then the low four, as lowercase hex: '#', byte 0x23, becomes
            // "\x23".
            line += {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
        } else {
            // Bytes from 0x80 up pass through unchanged, so UTF-8 text keeps its form.
            line += static_cast<char>(byte);
        }
    }
    return line;
}

const char* const FigureScriptGrammar =
    "A figure script is plain text, one action a line; '#' starts a comment.\n"
    "Lines end in LF, CR LF or a lone CR; a byte-order mark at the start is skipped,\n"
    "and a NUL byte anywhere makes the script malformed.\n"
    "Numbers are decimal integers in the signed 32-bit range; SECONDS is a decimal.\n"
    "\n"
    "  click X Y                 the pointer moves to (X, Y), then press and release there\n"
    "  drag X0 Y0 X1 Y1 [STEPS]  press at (X0, Y0), STEPS moves (10 unless given) to\n"
    "                            X0 + (X1 - X0) * i / STEPS, Y0 + (Y1 - Y0) * i / STEPS\n"
    "                            for i = 1 .. STEPS, release at (X1, Y1)\n"
    "  press CAPTION             presses the button with that caption, e.g. press Convex hull\n"
    "  field TEXT                empties the index field, then types TEXT into it one\n"
    "                            character at a time; TEXT is the rest of the line after one\n"
    "                            space, less the blanks at its end\n"
    "  points X,Y X,Y ...        a click at each point in turn\n"
    "  pause SECONDS             an animation holds the frame showing SECONDS longer,\n"
    "                            a decimal from 0.01 to 60; other formats ignore it\n"
    "\n"
    "One call of a handler each, as the window makes it:\n"
    "\n"
    "  move X Y                  the pointer moves to (X, Y)\n"
    "  down X Y                  a press at (X, Y)\n"
    "  up X Y                    a release at (X, Y)\n"
    "  text TEXT                 the index field's text becomes TEXT at once, as a paste\n"
    "                            makes it; in TEXT, \\\\ is a backslash and \\xHH the byte HH\n"
    "  size W H                  the drawing area becomes W x H pixels, 0 to 8192\n"
    "\n"
    "The captions: Control polygon, Close polygon, Clear last point, Convex hull,\n"
    "Draw B\u00e9zier curve, Discriminant, Draw n-1 Bezier curves, loops, Clear all.\n";
