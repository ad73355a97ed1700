#pragma once

#include <string_view>

#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/TextField.h"

// The commands behind the window's events, each run as a handler runs:
// inside RunHandler, so that an arithmetic error ends it and is shown; any
// other exception leaves the command to its caller. The window and the
// figure player both call these, and nothing else.

// The drawing area as the panel's commands see it: "Clear all" clears the
// whole client area at its current size in the background color.
struct DrawingSurface {
    TCanvas& canvas;
    int clientWidth;
    int clientHeight;
    TColor background;
};

// In the order of the buttons' numbering, Button1 to Button8 and Button10.
enum class PanelCommand {
    ControlPolygon,
    ClearAll,
    ClosePolygon,
    ClearLastPoint,
    BezierCurve,
    ConvexHull,
    Discriminant,
    SubCurves,
    Loops,
};

// The caption of the button that runs `command`, as the panel shows it.
std::string_view Caption(PanelCommand command);

// The command whose button has `caption`; false when no button has it.
bool CommandWithCaption(std::string_view caption, PanelCommand& command);

void RunPanelCommand(PanelCommand command, const DrawingSurface& area);
void RunMousePress(TCanvas& canvas, int x, int y);
void RunMouseRelease(TCanvas& canvas, int x, int y);
void RunMouseMove(TCanvas& canvas, int x, int y);
void RunIndexFieldChange(TextField& field);
void RunFirstActivation();
void RunStarPreset();
