/*
 * Links the window's and the figure player's events to the drawing and editing routines. Each
 * public entry runs its work inside RunHandler, and panel commands go through a switch that hands
 * each PanelCommand to its routine with the canvas, or with the client area's size and background.
 * Captions are read from the PanelControls table, so a button's text and the lookup by that text
 * always agree.
 */
#include "commands/PanelCommands.h"

#include "analysis/ConvexHull.h"
#include "analysis/Discriminant.h"
#include "analysis/DiscriminantIndexField.h"
#include "analysis/LoopsParabola.h"
#include "commands/PanelControls.h"
#include "curves/CurveCommands.h"
#include "editing/Drag.h"
#include "editing/PointGrab.h"
#include "editing/PointListCommands.h"
#include "platform/ErrorReporting.h"

namespace {

void Run(PanelCommand command, const DrawingSurface& area) {
    TCanvas& canvas = area.canvas;
    // Every enumerator has a case that returns, so this switch is the whole dispatch; a new
    // command needs a case here as well as a row in PanelControls.
    switch (command) {
    case PanelCommand::ControlPolygon:
        return DrawControlPolygon(canvas);
    case PanelCommand::ClearAll:
        // Only Clear all needs the area's size and background; the other commands work on the
        // canvas alone.
        return ClearAll(canvas, area.clientWidth, area.clientHeight, area.background);
    case PanelCommand::ClosePolygon:
        return ClosePolygon(canvas);
    case PanelCommand::ClearLastPoint:
        return ClearLastPoint(canvas);
    case PanelCommand::BezierCurve:
        return DrawBezierCurve(canvas);
    case PanelCommand::ConvexHull:
        return DrawConvexHull(canvas);
    case PanelCommand::Discriminant:
        return DrawDiscriminant(canvas);
    case PanelCommand::SubCurves:
        return DrawSubCurves(canvas);
    case PanelCommand::Loops:
        return DrawLoopsParabola(canvas);
    }
}

} // namespace

std::string_view Caption(PanelCommand command) {
    return ButtonOf(command).caption;
}

bool CommandWithCaption(std::string_view caption, PanelCommand& command) {
    for (const PanelControl& control : PanelControls) {
        // Rows without a command, such as the index field, are skipped, so its caption never
        // matches. The first match wins, and command is left as it was when false is returned.
        if (control.command && caption == control.caption) {
            command = *control.command;
            return true;
        }
    }
    return false;
}

void RunPanelCommand(PanelCommand command, const DrawingSurface& area) {
    // The command and the area are captured by reference for the handler to run.
    RunHandler([&] { Run(command, area); });
}

void RunMousePress(TCanvas& canvas, int x, int y) {
    RunHandler([&] { PressOnDrawingArea(canvas, x, y); });
}

void RunMouseRelease(TCanvas& canvas, int x, int y) {
    RunHandler([&] { ReleaseOnDrawingArea(canvas, x, y); });
}

void RunMouseMove(TCanvas& canvas, int x, int y) {
    RunHandler([&] { MoveOnDrawingArea(canvas, x, y); });
}

void RunIndexFieldChange(TextField& field) {
    RunHandler([&] { ApplyDiscriminantIndexText(field); });
}

void RunFirstActivation() {
    RunHandler([] { SetInitialDiscriminantIndex(); });
}

void RunStarPreset() {
    RunHandler([] { LoadStarPreset(); });
}
