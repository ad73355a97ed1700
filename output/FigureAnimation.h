#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "output/AnimationTiming.h"
#include "platform/Canvas.h"

// Where an animation's frames go: a GIF, or numbered PNG files. It is told
// each frame as it comes and then how long it lasts, and keeps nothing of a
// frame once it has written it. Every failure throws FileWriteError.
class FrameSink {
public:
    virtual ~FrameSink() = default;

    // Units of time a second in which durations come (a GIF's hundredths).
    virtual std::int64_t UnitsPerSecond() const = 0;
    // A new frame: the drawing area as `canvas` shows it. It differs from
    // the frame before, whose pixels are `before` (null for the first
    // frame), only within `changed`.
    virtual void Frame(const TCanvas& canvas, const RasterPixel* before, const TRect& changed) = 0;
    // How long the frame last given shows, before the next or at the end.
    virtual void Duration(std::int64_t units) = 0;
    // Throws once a signal that ends the process has arrived, so that a
    // long script stops soon.
    virtual void CheckSignals() const = 0;
    // Every frame given and timed: the files take their places. Without it
    // they are removed when the sink is destroyed, and what was there stays.
    virtual void Commit() = 0;
};

// An animation of a script as it plays: the drawing area before the first
// event is the first frame; after each event (a click, a button, a change
// of the index field, each move of a drag) the drawing area becomes a new
// frame, pixel for pixel, if any pixel changed, and the frame showing lasts
// a tick longer if none did. Frames go to the sink as they come; it holds
// one copy of the raster, whatever the length of the script.
class FigureAnimation {
public:
    // Takes `canvas`'s dirty region, as it does after every event: nothing
    // else may take it while the animation lives. Throws
    // std::invalid_argument for a timing out of range or a drawing area
    // with no pixels, and what the sink throws for the first frame.
    FigureAnimation(std::unique_ptr<FrameSink> sink, TCanvas& canvas,
                    const AnimationTiming& timing);

    // Throws std::runtime_error once the drawing area has another size: a
    // GIF's screen, and a sequence of frames, keep the first frame's.
    void AfterEvent(TCanvas& canvas);
    // A pause of the script, from 0.01 to 60 seconds (std::invalid_argument
    // otherwise): the frame showing lasts that much longer.
    void Pause(double seconds);
    // The last frame held for the hold time, and the files put in place.
    void Finish();

private:
    TRect Changed(TCanvas& canvas) const;

    std::unique_ptr<FrameSink> sink_;
    FrameTimeline timeline_;
    int width_;
    int height_;
    std::vector<RasterPixel> shown_; // the last frame's pixels
};
