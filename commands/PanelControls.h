#pragma once

#include <array>
#include <optional>

#include "commands/PanelCommands.h"

// Where a control sits, relative to the panel.
struct ControlGeometry {
    int Left;
    int Top;
    int Width;
    int Height;
};

// One control of the panel: the window builds it from this row, the figure
// player finds a button by its caption, and the tests find it by name.
struct PanelControl {
    const char* objectName;
    const char*
        caption; // a button's text in UTF-8, also its accessible name; the field's accessible name
    std::optional<PanelCommand> command; // what a button runs; none for the index field
    ControlGeometry geometry;
    int tabOrder; // the controls' numbering, not the order on screen
};

// The panel's width: the window's client area is the drawing area and it.
constexpr int PanelWidth = 127;

// The drawing area at the window's design size: the window opens with it,
// and a figure or a session's animation is drawn at it unless told otherwise.
constexpr int DesignAreaWidth = 631;
constexpr int DesignAreaHeight = 435;

// Top to bottom, as the panel shows them.
inline constexpr std::array<PanelControl, 10> PanelControls = {{
    {"Button1", "Control polygon", PanelCommand::ControlPolygon, {14, 24, 100, 25}, 0},
    {"Button3", "Close polygon", PanelCommand::ClosePolygon, {14, 48, 100, 25}, 2},
    {"Button4", "Clear last point", PanelCommand::ClearLastPoint, {14, 72, 100, 25}, 3},
    {"Button6", "Convex hull", PanelCommand::ConvexHull, {14, 96, 100, 25}, 5},
    {"Button5", "Draw B\u00e9zier curve", PanelCommand::BezierCurve, {16, 144, 97, 25}, 4},
    {"Button7", "Discriminant", PanelCommand::Discriminant, {16, 168, 97, 25}, 6},
    {"editdiscrim", "Discriminant point", std::nullopt, {40, 200, 49, 21}, 9},
    {"Button8", "Draw n-1 Bezier curves", PanelCommand::SubCurves, {8, 232, 113, 33}, 7},
    {"Button10", "loops", PanelCommand::Loops, {32, 360, 75, 25}, 8},
    {"Button2", "Clear all", PanelCommand::ClearAll, {16, 392, 97, 25}, 1},
}};

// The same controls in tab order.
std::array<const PanelControl*, PanelControls.size()> PanelControlsInTabOrder();

// The button that runs `command`.
const PanelControl& ButtonOf(PanelCommand command);
