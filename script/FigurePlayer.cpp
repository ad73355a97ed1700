#include "script/FigurePlayer.h"

#include "commands/PanelCommands.h"
#include "commands/PanelControls.h"
#include "platform/Colors.h"

FigurePlayer::FigurePlayer(int width, int height) : canvas_(width, height) {
    RunFirstActivation();
}

void FigurePlayer::IndexField::SetText(const std::string& text) {
    if (text != text_) {
        text_ = text;
        RunIndexFieldChange(*this);
    }
}

void FigurePlayer::Play(const FigureAction& action) {
    switch (action.kind) {
    case FigureAction::Click:
        return Click(action.points[0]);
    case FigureAction::Drag:
        return Drag(action.points[0], action.points[1], action.steps);
    case FigureAction::Press:
        // The pointer is over the panel: no move reaches the drawing area.
        RunPanelCommand(action.command,
                        {canvas_, canvas_.Width() + PanelWidth, canvas_.Height(), clWhite});
        return TellEventDone();
    case FigureAction::Field:
        field_.SetText(""); // select all and delete
        TellEventDone();
        return Type(action.text);
    case FigureAction::Points:
        for (const TPoint& point : action.points) {
            Click(point);
        }
        return;
    case FigureAction::Pause:
        if (pauseSeen_) {
            pauseSeen_(action.seconds);
        }
        return;
    case FigureAction::Move:
        RunMouseMove(canvas_, action.points[0].X, action.points[0].Y);
        return TellEventDone();
    case FigureAction::Down:
        held_ = true;
        RunMousePress(canvas_, action.points[0].X, action.points[0].Y);
        return TellEventDone();
    case FigureAction::Up:
        held_ = false;
        RunMouseRelease(canvas_, action.points[0].X, action.points[0].Y);
        return TellEventDone();
    case FigureAction::Text:
        field_.SetText(action.text);
        return TellEventDone();
    case FigureAction::Size:
        canvas_.Resize(action.points[0].X, action.points[0].Y);
        return TellEventDone();
    }
}

void FigurePlayer::TellEventDone() const {
    if (eventDone_) {
        eventDone_();
    }
}

bool FigurePlayer::OverDrawingArea(TPoint point) const {
    return point.X >= 0 && point.Y >= 0 && point.X < canvas_.Width() && point.Y < canvas_.Height();
}

void FigurePlayer::Move(TPoint point) {
    if (held_ || OverDrawingArea(point)) {
        RunMouseMove(canvas_, point.X, point.Y);
    }
}

void FigurePlayer::Press(TPoint point) {
    if (OverDrawingArea(point)) {
        held_ = true;
        RunMousePress(canvas_, point.X, point.Y);
    }
}

void FigurePlayer::Release(TPoint point) {
    if (held_) {
        held_ = false;
        RunMouseRelease(canvas_, point.X, point.Y);
    }
}

void FigurePlayer::Click(TPoint point) {
    Move(point);
    Press(point);
    Release(point);
    TellEventDone();
}

void FigurePlayer::Drag(TPoint from, TPoint to, int steps) {
    // In integer arithmetic, wide enough for the product of any 32-bit
    // distance and step; the quotient lies between the ends.
    __extension__ using Wide = __int128;
    const auto along = [steps](std::int32_t start, std::int32_t end, int i) {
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
    Release(to);
    TellEventDone();
}

void FigurePlayer::Type(const std::string& text) {
    // One change per character; a character of UTF-8 is its lead byte and
    // the continuation bytes after it.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        field_.SetText(field_.Text() + text.substr(i, end - i));
        TellEventDone();
        i = end;
    }
}
