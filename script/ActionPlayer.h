#pragma once

#include <functional>
#include <string>
#include <utility>

#include "script/FigureScript.h"
#include "script/HandlerCall.h"

// Where a script's actions arrive as handler calls: the figure player's own
// drawing area, or the window's.
class HandlerTarget {
public:
    virtual ~HandlerTarget() = default;
    // Move, Down, Up and Press run that handler; Text makes the index
    // field's text that, which runs its change handler if it changed; Size
    // makes the drawing area that size.
    virtual void Call(const HandlerCall& call) = 0;
    virtual int AreaWidth() const = 0;
    virtual int AreaHeight() const = 0;
    virtual std::string FieldText() const = 0;
};

// Plays a figure script's actions as the window's events reach its
// handlers: a mouse that reaches the drawing area only while over it or
// while a press there holds it, and an index field typed into one change a
// character. The window's recorded calls (move, down, up, text, size) reach
// the handlers as they stand.
class ActionPlayer {
public:
    explicit ActionPlayer(HandlerTarget& target) : target_(target) {}

    void Play(const FigureAction& action);

    // Called before each move of a drag with the move's number, from 1, and
    // the drag's moves, so that a long drag can show how far it got.
    using DragProgress = std::function<void(int move, int moves)>;
    void ReportDragMoves(DragProgress progress) { dragProgress_ = std::move(progress); }

    // Called after each event, once its handlers have drawn: a click once
    // released, a button, the index field's emptying and each character it
    // receives, a drag's press, each of its moves and its release, and each
    // recorded call.
    using EventDone = std::function<void()>;
    void ReportEvents(EventDone done) { eventDone_ = std::move(done); }

    // Called for each pause of the script with its seconds; nothing else
    // plays a pause.
    using PauseSeen = std::function<void(double seconds)>;
    void ReportPauses(PauseSeen pause) { pauseSeen_ = std::move(pause); }

private:
    bool OverDrawingArea(TPoint point) const;
    void Move(TPoint point);
    void Press(TPoint point);
    void Release(TPoint point);
    void Click(TPoint point);
    void Drag(TPoint from, TPoint to, int steps);
    void Type(const std::string& text);
    void TellEventDone() const;

    HandlerTarget& target_;
    bool held_ = false; // a press on the drawing area holds the mouse until the release
    DragProgress dragProgress_;
    EventDone eventDone_;
    PauseSeen pauseSeen_;
};
