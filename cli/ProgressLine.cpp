/*
 * Keeps the latest script line and drag move and, at each update, decides by the steady clock
 * whether to redraw the one status line on standard error. Whether the line is on screen is passed
 * on to StopSignals, so that a signal handler can erase it before printing its own message.
 */
#include "cli/ProgressLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "cli/StopSignals.h"

namespace {

constexpr auto Quiet = std::chrono::seconds(1);           // before the line first shows
constexpr auto Interval = std::chrono::milliseconds(100); // between rewrites
constexpr const char* ClearToEnd = "\033[K";

// The terminal's columns, so that the line never wraps (a wrapped line
// cannot be rewritten in place); 80 when it does not say.
std::size_t Columns() {
    winsize size{};
    // When standard error is no terminal, ioctl fails; a reported width of 0 also falls back to
    // 80.
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

} // namespace

ProgressLine::ProgressLine(int lines)
    : terminal_(isatty(STDERR_FILENO) == 1), lines_(lines), start_(Clock::now()) {}

ProgressLine::~ProgressLine() {
    Clear();
}

void ProgressLine::AtLine(int line) {
    line_ = line;
    // A new line starts with no drag, so Text leaves out the move until AtMove reports one.
    move_ = moves_ = 0;
    ShowIfDue();
}

void ProgressLine::AtMove(int move, int moves) {
    move_ = move;
    moves_ = moves;
    ShowIfDue();
}

void ProgressLine::Clear() {
    if (visible_) {
        // \r goes back to column 0 and ESC[K erases to the end, so the next message starts on a
        // blank line.
        std::fprintf(stderr, "\r%s", ClearToEnd);
        visible_ = false;
        StopSignals::SetProgressShown(false);
    }
}

void ProgressLine::ShowIfDue() {
    if (!terminal_) {
        return;
    }
    const Clock::time_point now = Clock::now();
    // Nothing shows in the first second; after that, updates within 100 ms of the last rewrite are
    // dropped, and the next later update shows the counts as they are then.
    if (now - start_ < Quiet || (visible_ && now - shown_ < Interval)) {
        return;
    }
    std::string text = Text();
    // One column is left free so the line never wraps: 80 columns cut the text to 79 characters.
    const std::size_t room = Columns() - 1;
    if (text.size() > room) {
        text.resize(room);
    }
    // The flag is set before the write, so a signal that comes during it still clears a
    // half-written line.
    StopSignals::SetProgressShown(true);
    std::fprintf(stderr, "\r%s%s", text.c_str(), ClearToEnd);
    shown_ = now;
    visible_ = true;
}

std::string ProgressLine::Text() const {
    std::string text =
        "marovel-figure: line " + std::to_string(line_) + " of " + std::to_string(lines_);
    if (moves_ > 0) {
        text += ", move " + std::to_string(move_) + " of " + std::to_string(moves_);
    }
    return text;
}
