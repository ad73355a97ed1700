// One user action on the window as a plain value, and how a report names it.
// Sequences of them are generated up front, so that any prefix can be
// played again on a fresh window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "commands/PanelCommands.h"
#include "platform/Geometry.h"

enum class MouseButton { None, Left, Right, Middle };

// The nine buttons of the control panel, as the window's own commands: in
// the order of the panel's controls table, Button1 to Button8 and Button10.
using PanelButton = PanelCommand;

const char* ObjectName(PanelButton button);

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
bool WithinGrabOf(TPoint point, std::int32_t x, std::int32_t y);

// Quoted, with control bytes escaped and long runs of one character
// counted, so that a text of forty thousand nines reads as one short line:
// "12" + 40000 x "9".
std::string Quoted(const std::string& text);

std::string Describe(const RandomEvent& event);
std::ostream& operator<<(std::ostream& out, const RandomEvent& event);

// The events numbered from 1, one a line; of a list longer than `atMost`
// only its first quarter and its end, so that a report stays readable.
std::string Listed(const std::vector<RandomEvent>& events, std::size_t atMost);
