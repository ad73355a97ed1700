#pragma once

#include <cstdint>
#include <string>

#include "output/FigureAnimation.h"
#include "output/FramePattern.h"
#include "output/HeldSignals.h"

// The frames as numbered PNG files, the raster of each exactly, and beside
// them frames.txt, which lists each frame's file and duration in ffmpeg's
// concat format, so that the pauses survive (`ffmpeg -i frames/frames.txt
// ...`; the last file is named twice, since ffmpeg times a file only when
// one follows it). The frames' folder must exist.
//
// Nothing at the frames' names, nor frames.txt, changes before the whole
// sequence has been written: frames and list go into a temporary folder of
// a short name of its own inside the frames' folder, and Commit() moves
// them into place in order, the list last, each as AtomicFileWriter puts a file
// in place (permission bits, owner and group kept, links written through, a
// file with several names written in place). So a failed run leaves an
// older sequence at those names whole: a failure, SIGTERM, SIGINT or
// SIGHUP, or destruction without Commit() removes the temporary folder and
// all it holds, and the folder is left as it was. A read-only file at a
// frame's name fails the sequence as soon as that frame comes. Older frames
// numbered past this run's last one are left alone; frames.txt names only
// this run's.
class NumberedFrames : public FrameSink {
public:
    explicit NumberedFrames(const FramePattern& pattern);
    ~NumberedFrames() override;
    NumberedFrames(const NumberedFrames&) = delete;
    NumberedFrames& operator=(const NumberedFrames&) = delete;

    static constexpr const char* ListName = "frames.txt";

    std::int64_t UnitsPerSecond() const override { return 1000000; }
    void Frame(const TCanvas& canvas, const RasterPixel* before, const TRect& changed) override;
    void Duration(std::int64_t units) override;
    void CheckSignals() const override;
    void Commit() override;

private:
    std::string Temporary(const std::string& name) const { return temporary_ + "/" + name; }
    void WriteList(const std::string& text);
    void Place(const std::string& name) const;
    void RemoveTemporary();

    FramePattern pattern_;
    std::string where_; // the frames' folder, for messages
    // The signals' holder outlives the temporary folder.
    HeldSignals signals_;
    std::string temporary_; // empty once removed
    int list_ = -1;
    std::int64_t count_ = 0; // frames written
};
