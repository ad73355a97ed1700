/*
 * Gives the window's handlers a canvas and an index field of the player's own, and routes each
 * handler call to them by its kind.
 */
#include "script/FigurePlayer.h"

#include "commands/PanelCommands.h"
#include "commands/PanelControls.h"
#include "platform/Colors.h"

FigurePlayer::FigurePlayer(int width, int height) : canvas_(width, height) {
    // The first activation runs in the body, after canvas_ and field_ are built.
    RunFirstActivation();
}

void FigurePlayer::IndexField::SetText(const std::string& text) {
    // text_ is set before the handler runs so that the handler reads the new text; an equal text
    // runs nothing.
    if (text != text_) {
        text_ = text;
        RunIndexFieldChange(*this);
    }
}

void FigurePlayer::Call(const HandlerCall& call) {
    switch (call.kind) {
    case HandlerCall::Move:
        return RunMouseMove(canvas_, call.at.X, call.at.Y);
    case HandlerCall::Down:
        return RunMousePress(canvas_, call.at.X, call.at.Y);
    case HandlerCall::Up:
        return RunMouseRelease(canvas_, call.at.X, call.at.Y);
    case HandlerCall::Press:
        return RunPanelCommand(call.command,
                               {canvas_, canvas_.Width() + PanelWidth, canvas_.Height(), clWhite});
    case HandlerCall::Text:
        return field_.SetText(std::string(call.text));
    case HandlerCall::Size:
        return canvas_.Resize(call.at.X, call.at.Y);
    }
}
