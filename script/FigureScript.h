#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "commands/PanelCommands.h"
#include "platform/Geometry.h"

// One action of a figure script, what a user does in the window:
//
//   click X Y                  the pointer moves to (X, Y), press, release
//   drag X0 Y0 X1 Y1 [STEPS]   press at the first point, STEPS moves (10
//                              unless given) along the way, release at the last
//   press CAPTION              the button with that caption
//   field TEXT                 the index field emptied, then TEXT typed into
//                              it one character at a time
//   points X,Y X,Y ...         a click at each point in turn
//   pause SECONDS              an animation holds the frame showing that
//                              long, 0.01 to 60; a still figure ignores it
//
// and one call of a handler each, as the window makes it:
//
//   move X Y, down X Y, up X Y the pointer's move, press or release at (X, Y)
//   text TEXT                  the index field's text made TEXT at once, as
//                              a paste makes it
//   size W H                   the drawing area made W x H, 0 to 8192
//
// Numbers are decimal 32-bit integers, but SECONDS, a decimal such as 0.5;
// `#` starts a comment. A line ends at
// "\n", "\r\n" or a lone "\r"; a byte-order mark at the start is skipped.
struct FigureAction {
    enum Kind { Click, Drag, Press, Field, Points, Pause, Move, Down, Up, Text, Size } kind;
    // Click, Move, Down, Up: one; Drag: from, to; Points: all; Size: the
    // width and height as X and Y
    std::vector<TPoint> points;
    int steps = 0;          // Drag
    PanelCommand command{}; // Press
    std::string text;       // Field, Text
    double seconds = 0;     // Pause
    int line = 0;           // where the script says it, from 1
    friend bool operator==(const FigureAction&, const FigureAction&) = default;
};

// A line that is not an action: the number of the line and what is wrong,
// on one line of bounded length whatever the script holds (a word is shown
// as QuotedWord shows it).
class FigureScriptError : public std::runtime_error {
public:
    FigureScriptError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

// Calls `each` with the action of every line in turn, one line parsed at a
// time, and returns the number of lines; the first malformed line throws
// FigureScriptError (a line with a NUL byte anywhere is one).
int ForEachFigureAction(std::string_view script,
                        const std::function<void(const FigureAction&)>& each);

// Checks every line and keeps nothing: throws FigureScriptError at the first
// malformed one, or returns the number of lines.
int CheckFigureScript(std::string_view script);

// The actions of a whole script, in order; the first malformed line throws
// FigureScriptError.
std::vector<FigureAction> ParseFigureScript(std::string_view script);

// The longest script read: far beyond a figure's or a lecture's, and short
// of what would keep the machine busy before the first message.
inline constexpr std::size_t LargestFigureScript = std::size_t{256} << 20;

// A pause's range of seconds.
inline constexpr double ShortestPause = 0.01;
inline constexpr double LongestPause = 60;

// TEXT as a `text` line holds it, so that any text comes back exactly: a
// backslash is "\\", and a byte that the line would lose or change (a
// control character, `#`, a blank at the end) is "\xHH".
std::string ScriptText(std::string_view text);

// The grammar, as `marovel-figure --help` prints it.
extern const char* const FigureScriptGrammar;
