// The controls of the window's panel: object name, caption and place.
#pragma once

#include <QRect>

struct PanelControl {
    const char* objectName;
    const char* caption; // a button's text, also its accessible name; the field's accessible name
    QRect geometry;      // relative to the panel
};

// In the window's tab order, which follows the numbering, not the order on
// screen: the nine buttons, then the index field.
inline const PanelControl PanelControls[] = {
    {"Button1", "Control polygon", {14, 24, 100, 25}},
    {"Button2", "Clear all", {16, 392, 97, 25}},
    {"Button3", "Close polygon", {14, 48, 100, 25}},
    {"Button4", "Clear last point", {14, 72, 100, 25}},
    {"Button5", "Draw B\u00e9zier curve", {16, 144, 97, 25}},
    {"Button6", "Convex hull", {14, 96, 100, 25}},
    {"Button7", "Discriminant", {16, 168, 97, 25}},
    {"Button8", "Draw n-1 Bezier curves", {8, 232, 113, 33}},
    {"Button10", "loops", {32, 360, 75, 25}},
    {"editdiscrim", "Discriminant point", {40, 200, 49, 21}},
};
inline constexpr int PanelButtonCount = 9; // the rows before the index field
