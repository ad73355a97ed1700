// Sessions of the window's events that the animations are made from, and
// what an animation of them must show: the raster after each event that
// changed it, and when each such frame starts.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "output/FigureAnimation.h"
#include "platform/Canvas.h"

// An event run on the canvas, or, without one, a pause.
struct SessionStep {
    std::function<void(TCanvas&)> event;
    double pause = 0; // seconds, a whole number of hundredths
};

// A click at `at`: press and release.
std::function<void(TCanvas&)> ClickAt(TPoint at);

// Seven points placed, the Bézier curve, point 2 dragged in `moves` moves,
// a move, a press beside every point and a button that change nothing, a
// pause of `pause` seconds (none for 0), the control polygon and "Clear
// all" then one more point.
std::vector<SessionStep> DragSession(int moves, double pause = 0);

// A frame as the animation must show it, and when it starts: after
// `ticks` ticks (the drawing area before the first event takes one, and so
// does every event) and `pauses` hundredths of pauses.
struct ExpectedFrame {
    std::vector<RasterPixel> pixels;
    std::int64_t ticks = 0;
    std::int64_t pauses = 0;
};

// A fresh control-point table, as the window has it once shown, and a
// canvas of the window's drawing area for `animation` to be made on.
class SessionCanvas {
public:
    SessionCanvas();
    TCanvas& Canvas() { return canvas_; }

    // Plays the steps on the canvas and tells `animation` of each, then
    // finishes it.
    struct Played {
        // What it must have shown, the first frame the drawing area before
        // the first step.
        std::vector<ExpectedFrame> frames;
        ExpectedFrame end; // when the last frame ends, but for the hold
    };
    Played Play(const std::vector<SessionStep>& steps, FigureAnimation& animation);

private:
    TCanvas canvas_{631, 435};
};

// Where frame `frame` must start in units of 1/unitsPerSecond seconds, at
// `fps` frames a second: its ticks' time rounded to the nearest unit, a half
// up, and its pauses.
std::int64_t ExpectedStart(const ExpectedFrame& frame, int fps, std::int64_t unitsPerSecond);
