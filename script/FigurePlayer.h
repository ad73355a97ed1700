#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/Canvas.h"
#include "platform/TextField.h"
#include "script/FigureScript.h"

// Plays a figure script's actions on a drawing area of the given size, the
// way the window's events reach its handlers: the commands of PanelCommands,
// a mouse that reaches the drawing area only while over it or while a press
// there holds it, and an index field that runs its change handler nested
// inside every write that changes its text. The window's recorded calls
// (move, down, up, text, size) reach the handlers as they stand. Starts as the window does once
// it is shown and activated; the control-point table is taken as it stands.
class FigurePlayer {
public:
    FigurePlayer(int width, int height);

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

    TCanvas& Canvas() { return canvas_; }

private:
    class IndexField : public TextField {
    public:
        std::string Text() const override { return text_; }
        void SetText(const std::string& text) override;

    private:
        std::string text_ = "4";
    };

    bool OverDrawingArea(TPoint point) const;
    void Move(TPoint point);
    void Press(TPoint point);
    void Release(TPoint point);
    void Click(TPoint point);
    void Drag(TPoint from, TPoint to, int steps);
    void Type(const std::string& text);
    void TellEventDone() const;

    TCanvas canvas_;
    IndexField field_;
    bool held_ = false; // a press on the drawing area holds the mouse until the release
    DragProgress dragProgress_;
    EventDone eventDone_;
    PauseSeen pauseSeen_;
};
