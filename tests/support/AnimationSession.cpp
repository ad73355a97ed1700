/*
 * Builds scripted sessions of window events and plays them on a canvas of the drawing area,
 * working out what an animation of them must show. DragSession turns clicks, drags, button presses
 * and pauses into a list of steps. SessionCanvas::Play runs each event, tells the FigureAnimation
 * of it, then snapshots the raster. It keeps a frame only when the raster changed, stamped with
 * the tick and pause counts at that point. ExpectedStart turns those counts into a start time. The
 * SessionCanvas constructor resets the table and silences the error box, so it must exist before
 * any step runs.
 */
#include "tests/support/AnimationSession.h"

#include "commands/PanelCommands.h"
#include "commands/PanelControls.h"
#include "model/ControlPointTable.h"
#include "platform/ErrorReporting.h"
#include "tests/support/CoreFixture.h"

namespace {

// Runs the panel command as its button would, passing the canvas, its width plus PanelWidth, its
// height and white.
std::function<void(TCanvas&)> Button(PanelCommand command) {
    return [command](TCanvas& canvas) {
        RunPanelCommand(command, {canvas, canvas.Width() + PanelWidth, canvas.Height(), clWhite});
    };
}

} // namespace

std::function<void(TCanvas&)> ClickAt(TPoint at) {
    return [at](TCanvas& canvas) {
        RunMousePress(canvas, at.X, at.Y);
        RunMouseRelease(canvas, at.X, at.Y);
    };
}

std::vector<SessionStep> DragSession(int moves, double pause) {
    std::vector<SessionStep> steps;
    for (const TPoint& point : SevenPoints) {
        steps.push_back({ClickAt(point)});
    }
    steps.push_back({Button(PanelCommand::BezierCurve)});
    // The second point clicked is the one dragged.
    const TPoint from = SevenPoints[1];
    steps.push_back({[from](TCanvas& canvas) { RunMousePress(canvas, from.X, from.Y); }});
    for (int i = 1; i <= moves; ++i) {
        // Each move goes 3 right and 2 down from the press, so with moves = 4 the last move
        // reaches (162, 108).
        const TPoint to{from.X + 3 * i, from.Y + 2 * i};
        steps.push_back({[to](TCanvas& canvas) { RunMouseMove(canvas, to.X, to.Y); }});
    }
    // The release lands where the last move ended; with moves = 0 that is the press point itself.
    const TPoint to{from.X + 3 * moves, from.Y + 2 * moves};
    steps.push_back({[to](TCanvas& canvas) { RunMouseRelease(canvas, to.X, to.Y); }});
    // Nothing held: a move draws the marks again as they are, a press
    // beside every point grabs nothing, the curve traces over itself.
    steps.push_back({[](TCanvas& canvas) { RunMouseMove(canvas, 20, 20); }});
    steps.push_back({[](TCanvas& canvas) { RunMousePress(canvas, 600, 20); }});
    steps.push_back({Button(PanelCommand::BezierCurve)});
    if (pause > 0) {
        // A null event marks a pause, which Play hands to the animation instead of running.
        steps.push_back({nullptr, pause});
    }
    steps.push_back({Button(PanelCommand::ControlPolygon)});
    steps.push_back({Button(PanelCommand::ClearAll)});
    steps.push_back({ClickAt(TPoint{300, 200})});
    return steps;
}

SessionCanvas::SessionCanvas() {
    ResetControlPointTable();
    SetErrorBox([](const std::string&) {});
    RunFirstActivation();
}

SessionCanvas::Played SessionCanvas::Play(const std::vector<SessionStep>& steps,
                                          FigureAnimation& animation) {
    const auto pixels = [this] {
        return std::vector<RasterPixel>(
            canvas_.Bits(),
            canvas_.Bits() + static_cast<std::size_t>(canvas_.Width() * canvas_.Height()));
    };
    // The first frame is the raster before any step, at zero ticks and zero pauses.
    std::vector<ExpectedFrame> frames = {{pixels(), 0, 0}};
    // Starts at 1 because that first frame already takes one tick.
    std::int64_t ticks = 1;
    std::int64_t pauses = 0;
    for (const SessionStep& step : steps) {
        if (!step.event) {
            animation.Pause(step.pause);
            // Seconds become hundredths rounded to the nearest, e.g. 0.25 gives 25.5, truncated to
            // 25.
            pauses += static_cast<std::int64_t>(step.pause * 100 + 0.5);
            continue;
        }
        step.event(canvas_);
        animation.AfterEvent(canvas_);
        std::vector<RasterPixel> now = pixels();
        // An unchanged raster adds no frame, but the tick still counts, so the last frame kept is
        // shown that much longer.
        if (now != frames.back().pixels) {
            frames.push_back({std::move(now), ticks, pauses});
        }
        ++ticks;
    }
    animation.Finish();
    // The end frame has no pixels; its ticks are one more than the number of events.
    return {std::move(frames), {{}, ticks, pauses}};
}

// The first term is ticks * unitsPerSecond / fps rounded half up: ticks 1, fps 8, units 100 gives
// (200 + 8) / 16 = 13 for 12.5. Pauses are hundredths, so with 100 units they add exactly.
std::int64_t ExpectedStart(const ExpectedFrame& frame, int fps, std::int64_t unitsPerSecond) {
    return (2 * frame.ticks * unitsPerSecond + fps) / (2 * fps) +
           frame.pauses * unitsPerSecond / 100;
}
