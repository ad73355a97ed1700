#pragma once

#include <chrono>
#include <string>

// How far a long run has got, as one line on standard error that is
// rewritten in place: the script's line, and the move of a drag. It shows
// only when standard error is a terminal and the run has taken over a
// second, is rewritten at most ten times a second, and is cleared before
// any other message and at the end.
class ProgressLine {
public:
    explicit ProgressLine(int lines); // the script's lines
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void AtLine(int line);
    void AtMove(int move, int moves);
    void Clear();

private:
    using Clock = std::chrono::steady_clock;
    void ShowIfDue();
    std::string Text() const;

    bool terminal_;
    int lines_;
    int line_ = 0;
    int move_ = 0; // in the drag at line_, or 0
    int moves_ = 0;
    Clock::time_point start_;
    Clock::time_point shown_; // when it was last written
    bool visible_ = false;
};
