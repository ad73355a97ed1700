/*
 * Turns each FigureAction into calls on the target's handlers and reports each finished event
 * through the optional callbacks. Scripted actions (click, drag, field, points) go through Move,
 * Press and Release, which pass a pointer event on only over the drawing area or while held_ is
 * set. Recorded actions call the target directly, but down and up also set held_, so a later
 * scripted release follows them.
 */
#include "script/ActionPlayer.h"

void ActionPlayer::Play(const FigureAction& action) {
    switch (action.kind) {
    case FigureAction::Click:
        return Click(action.points[0]);
    case FigureAction::Drag:
        return Drag(action.points[0], action.points[1], action.steps);
    case FigureAction::Press:
        // The pointer is over the panel: no move reaches the drawing area.
        target_.Call(HandlerCall::Button(action.command));
        return TellEventDone();
    case FigureAction::Field:
        target_.Call(HandlerCall::FieldText("")); // select all and delete
        TellEventDone();
        return Type(action.text);
    case FigureAction::Points:
        for (const TPoint& point : action.points) {
            Click(point);
        }
        return;
    case FigureAction::Pause:
        // A pause calls no handler, and without a callback it does nothing.
        if (pauseSeen_) {
            pauseSeen_(action.seconds);
        }
        return;
    case FigureAction::Move:
        target_.Call(HandlerCall::Pointer(HandlerCall::Move, action.points[0]));
        return TellEventDone();
    case FigureAction::Down:
        held_ = true;
        target_.Call(HandlerCall::Pointer(HandlerCall::Down, action.points[0]));
        return TellEventDone();
    case FigureAction::Up:
        held_ = false;
        target_.Call(HandlerCall::Pointer(HandlerCall::Up, action.points[0]));
        return TellEventDone();
    case FigureAction::Text:
        target_.Call(HandlerCall::FieldText(action.text));
        return TellEventDone();
    case FigureAction::Size:
        target_.Call(HandlerCall::AreaSize(action.points[0].X, action.points[0].Y));
        return TellEventDone();
    }
}

void ActionPlayer::TellEventDone() const {
    if (eventDone_) {
        eventDone_();
    }
}

bool ActionPlayer::OverDrawingArea(TPoint point) const {
    return point.X >= 0 && point.Y >= 0 && point.X < target_.AreaWidth() &&
           point.Y < target_.AreaHeight();
}

void ActionPlayer::Move(TPoint point) {
    // While a press is held, moves reach the handler even off the drawing area, as a dragged
    // mouse's do.
    if (held_ || OverDrawingArea(point)) {
        target_.Call(HandlerCall::Pointer(HandlerCall::Move, point));
    }
}

void ActionPlayer::Press(TPoint point) {
    if (OverDrawingArea(point)) {
        held_ = true;
        target_.Call(HandlerCall::Pointer(HandlerCall::Down, point));
    }
}

void ActionPlayer::Release(TPoint point) {
    // A press off the drawing area set no hold, so its release sends no Up.
    if (held_) {
        held_ = false;
        target_.Call(HandlerCall::Pointer(HandlerCall::Up, point));
    }
}

void ActionPlayer::Click(TPoint point) {
    Move(point);
    Press(point);
    Release(point);
    TellEventDone();
}

void ActionPlayer::Drag(TPoint from, TPoint to, int steps) {
    // In integer arithmetic, wide enough for the product of any 32-bit
    // distance and step; the quotient lies between the ends.
    __extension__ using Wide = __int128;
    const auto along = [steps](std::int32_t start, std::int32_t end, int i) {
        // For 0 to 10 in 3 steps, i = 1, 2, 3 give 3, 6, 10, each quotient truncated toward zero.
        // The last step always lands exactly on the end.
        return static_cast<std::int32_t>(start + (Wide{end} - start) * i / steps);
    };
    Move(from);
    Press(from);
    TellEventDone();
    for (int i = 1; i <= steps; ++i) {
        if (dragProgress_) {
            dragProgress_(i, steps);
        }
        Move(TPoint{along(from.X, to.X, i), along(from.Y, to.Y, i)});
        TellEventDone();
    }
    // The release is at `to`, where the last move already left the pointer.
    Release(to);
    TellEventDone();
}

void ActionPlayer::Type(const std::string& text) {
    // One change per character; a character of UTF-8 is its lead byte and
    // the continuation bytes after it.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        // Continuation bytes have the form 10xxxxxx, so a two-byte character such as 0xC3 0xA9 is
        // one write.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        // The field's text is read anew for each character, so the next character is appended to
        // whatever a change handler left in the field.
        const std::string typed = target_.FieldText() + text.substr(i, end - i);
        target_.Call(HandlerCall::FieldText(typed));
        TellEventDone();
        i = end;
    }
}
