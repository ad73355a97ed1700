#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/ControlPointTable.h"
#include "output/DrawingRecord.h"
#include "platform/Canvas.h"
#include "script/ActionPlayer.h"
#include "script/SessionRecord.h"

// Where the history replays: a drawing area, what records it, and an index
// field, whose handler calls run as they would at first but are not
// recorded again.
class ReplayTarget : public HandlerTarget {
public:
    virtual TCanvas& Area() = 0;
    virtual DrawingRecord& Drawing() = 0;
    // The index field's text made `text` without its change handler.
    virtual void RestoreFieldText(const std::string& text) = 0;
};

// The session's record with undo and redo of its gestures. A gesture is a
// press on the drawing area through its release (the moves between
// included), a button, or an edit of the index field (texts in a row, with
// nothing but moves between them). Every figure is exactly determined by
// the calls that made it, so undo cuts the gesture out of the record and
// replays the rest from the nearest checkpoint before it: a copy of the
// shared state, the drawing area, its record and the field, taken at the
// start of a gesture once the calls since the last one have cost
// `checkpointEvery` of handler time, in the session or in a replay. Resizes are no gesture: one
// made during a gesture stays where the gesture was.
//
// The checkpoints hold at most `checkpointBytes`, or the first and the
// latest where two are more: past that, every other one between them is
// dropped, so the latest, which the last gesture's undo starts from, stays.
class SessionHistory {
public:
    static constexpr std::int64_t DefaultCheckpointEvery = 20'000'000; // nanoseconds
    static constexpr std::size_t DefaultCheckpointBytes = std::size_t{64} << 20;

    explicit SessionHistory(ReplayTarget& target,
                            std::int64_t checkpointEvery = DefaultCheckpointEvery,
                            std::size_t checkpointBytes = DefaultCheckpointBytes);

    // From here on, the session can go back as far as this: the state now is
    // the first checkpoint, and the gestures before it are kept but can no
    // longer be undone.
    void Begin();
    bool HasBegun() const { return !checkpoints_.empty(); }

    // A call that is about to run; then what running it cost, in
    // nanoseconds.
    void Add(const HandlerCall& call);
    void Spent(std::int64_t nanoseconds) { costSinceCheckpoint_ += nanoseconds; }

    // Each does nothing and returns false when there is nothing to undo or
    // redo; otherwise it replays the session to the state without (or with)
    // the gesture. A new gesture forgets what was undone.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return HasBegun() && !gestures_.empty(); }
    bool CanRedo() const { return HasBegun() && !undone_.empty(); }

    // Back to the state Begin() saw, the calls since forgotten.
    void Restart();

    const SessionRecord& Record() const { return record_; }
    // What the checkpoints hold, in bytes, and how many there are.
    std::size_t CheckpointBytes() const { return checkpointBytesHeld_; }
    std::size_t Checkpoints() const { return checkpoints_.size(); }

private:
    struct Checkpoint {
        SessionRecord::Mark at;
        ModelState model;
        TCanvas::Saved area;
        DrawingRecord::Saved drawing;
        std::string field;
        std::size_t bytes;
    };
    struct Gesture {
        SessionRecord::Mark start;
        SessionRecord::Mark end;
    };
    struct Undone {
        SessionRecord::Mark at; // where the gesture was, and goes back
        SessionRecord calls;    // the gesture's calls
        std::size_t resizes;    // the resizes among them, left at `at`
    };

    // The state now, as it stands at `at` of the record.
    void TakeCheckpoint(const SessionRecord::Mark& at);
    void Thin();
    void DropCheckpointsAfter(const SessionRecord::Mark& at);
    // Replays the record from the last checkpoint at or before `from`.
    void ReplayFrom(const SessionRecord::Mark& from);
    // The record's calls from `from` to its end, `skip` of them left out.
    SessionRecord CallsFrom(const SessionRecord::Mark& from, std::size_t skip = 0) const;
    void Append(const SessionRecord& calls);

    ReplayTarget& target_;
    const std::int64_t checkpointEvery_;
    const std::size_t checkpointBytes_;
    SessionRecord record_;
    std::vector<Checkpoint> checkpoints_;
    std::size_t checkpointBytesHeld_ = 0;
    std::int64_t costSinceCheckpoint_ = 0;
    std::vector<Gesture> gestures_;
    std::vector<Undone> undone_;
    bool pressHeld_ = false; // a gesture's press came and its release has not
    bool editOpen_ = false;  // the last gesture is an edit the next text joins
};
