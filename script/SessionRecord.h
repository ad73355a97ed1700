#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "script/FigureScript.h"
#include "script/HandlerCall.h"

// The handler calls of a session, in the order the window dispatched them,
// kept compactly: a move is a few bytes, its steps from the pointer's last
// position, so that a session of a million moves holds a few megabytes.
// Played back through FigurePlayer from the start-up state, they make the
// session's figure again exactly.
class SessionRecord {
public:
    void Add(const HandlerCall& call);

    std::size_t Calls() const { return calls_; }
    // The memory the record holds.
    std::size_t Bytes() const { return bytes_.capacity(); }

    // A place between two calls, to play or cut the record from.
    struct Mark {
        std::size_t byte = 0;
        std::size_t calls = 0;
        TPoint last{0, 0};
    };
    Mark End() const { return {bytes_.size(), calls_, last_}; }
    // Each call from `from` up to `to`, in order.
    void ForEachCall(Mark from, Mark to, const std::function<void(const HandlerCall&)>& each) const;
    // Forgets every call after `at`, a mark of this record.
    void Truncate(Mark at);

    // Each call in order, as the script action that plays it (with line 0).
    void ForEach(const std::function<void(const FigureAction&)>& each) const;
    // The session as a figure script: `heading` (comment lines, each ending
    // in a line feed), then a line a call.
    std::string Script(std::string_view heading) const;

private:
    void AddNumber(std::uint64_t number);
    void AddSigned(std::int64_t number);

    std::vector<std::uint8_t> bytes_;
    std::size_t calls_ = 0;
    TPoint last_{0, 0}; // the pointer's position at the last move, press or release
};
