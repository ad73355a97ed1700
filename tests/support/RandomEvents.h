#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "figure/PanelCommands.h"
#include "platform/Geometry.h"

// One user action on the window. Sequences of them are generated up front,
// as plain values, so that any prefix can be played again on a fresh window.

enum class MouseButton { None, Left, Right, Middle };

// The nine buttons of the control panel, in the order of their object
// names, Button1 to Button8 and Button10.
using PanelButton = PanelCommand;
inline constexpr int PanelButtonCount = 9;

inline std::string ObjectName(PanelButton button) {
    const int index = static_cast<int>(button);
    return "Button" + std::to_string(index < 8 ? index + 1 : 10); // the numbering skips 9
}

struct RandomEvent {
    enum Kind {
        Press,            // a button goes down on the drawing area
        DoubleClickPress, // the second press of a double click
        Release,
        Move,             // `button` is the one held, or None
        Click,            // a panel button
        SetFieldText,     // the index field's whole text replaced, as by a paste
        TypeIntoField,    // `text` typed at the end of the index field
        BackspaceInField, // the last character of the index field deleted
        Repaint,          // the window system gets to paint what was drawn
    };
    Kind kind = Repaint;
    MouseButton button = MouseButton::None;
    std::int32_t x = 0;
    std::int32_t y = 0;
    PanelButton panelButton = PanelButton::ControlPolygon;
    std::string text;
};

// A press grabs a point on the 3 x 3 pixels around it.
inline bool WithinGrabOf(TPoint point, std::int32_t x, std::int32_t y) {
    const std::int64_t dx = std::int64_t{x} - point.X;
    const std::int64_t dy = std::int64_t{y} - point.Y;
    return -1 <= dx && dx <= 1 && -1 <= dy && dy <= 1;
}

namespace random_events_detail {

inline const char* ButtonName(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return "left";
    case MouseButton::Right:
        return "right";
    case MouseButton::Middle:
        return "middle";
    case MouseButton::None:
        break;
    }
    return "no button";
}

// Quoted, with control bytes escaped and long runs of one character
// counted, so that a text of forty thousand nines reads as one short line:
// "12" + 40000 x "9".
inline std::string Quoted(const std::string& text) {
    constexpr std::size_t shortestCountedRun = 8;
    std::string out;
    std::string literal;
    auto append = [&out](const std::string& piece) { out += (out.empty() ? "" : " + ") + piece; };
    auto flushLiteral = [&] {
        if (!literal.empty()) {
            append('"' + literal + '"');
            literal.clear();
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        std::size_t run = 1;
        while (at + run < text.size() && text[at + run] == c) {
            ++run;
        }
        const auto byte = static_cast<unsigned char>(c);
        std::string shown(1, c);
        if (byte < 0x20 || byte == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            shown = {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
        } else if (c == '"' || c == '\\') {
            shown = {'\\', c};
        }
        if (run >= shortestCountedRun && byte < 0x80) {
            flushLiteral();
            append(std::to_string(run) + " x \"" + shown + '"');
        } else {
            for (std::size_t k = 0; k < run; ++k) {
                literal += shown;
            }
        }
        at += run;
    }
    flushLiteral();
    return out.empty() ? "\"\"" : out;
}

} // namespace random_events_detail

inline std::string Describe(const RandomEvent& event) {
    using namespace random_events_detail;
    const std::string at = " at (" + std::to_string(event.x) + ", " + std::to_string(event.y) + ")";
    switch (event.kind) {
    case RandomEvent::Press:
        return std::string("press ") + ButtonName(event.button) + at;
    case RandomEvent::DoubleClickPress:
        return std::string("double-click press ") + ButtonName(event.button) + at;
    case RandomEvent::Release:
        return std::string("release ") + ButtonName(event.button) + at;
    case RandomEvent::Move:
        return "move" + at +
               (event.button == MouseButton::None
                    ? ""
                    : std::string(" holding ") + ButtonName(event.button));
    case RandomEvent::Click:
        return "click \"" + std::string(Caption(event.panelButton)) + "\"";
    case RandomEvent::SetFieldText:
        return "set the index field to " + Quoted(event.text);
    case RandomEvent::TypeIntoField:
        return "type " + Quoted(event.text) + " at the end of the index field";
    case RandomEvent::BackspaceInField:
        return "backspace at the end of the index field";
    case RandomEvent::Repaint:
        break;
    }
    return "the window system repaints";
}

inline std::ostream& operator<<(std::ostream& out, const RandomEvent& event) {
    return out << Describe(event);
}
