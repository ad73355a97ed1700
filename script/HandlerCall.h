#pragma once

#include <cstdint>
#include <string_view>

#include "commands/PanelCommands.h"
#include "platform/Geometry.h"

// One call of a handler as the window dispatches it, once it has decided
// where a press, a release or a move belongs.
struct HandlerCall {
    enum Kind : std::uint8_t { Move, Down, Up, Press, Text, Size } kind;
    TPoint at{};            // Move, Down, Up; Size: the width and height as X and Y
    PanelCommand command{}; // Press
    std::string_view text;  // Text: the index field's text after the change

    static HandlerCall Pointer(Kind kind, TPoint at) { return {kind, at, {}, {}}; }
    static HandlerCall Button(PanelCommand command) { return {Press, {}, command, {}}; }
    static HandlerCall FieldText(std::string_view text) { return {Text, {}, {}, text}; }
    static HandlerCall AreaSize(int width, int height) { return {Size, {width, height}, {}, {}}; }
};
