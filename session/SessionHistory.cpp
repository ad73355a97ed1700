/*
 * Keeps the session's record with undo and redo, done by cutting gestures out and replaying. Add
 * sorts each call into gestures using pressHeld_ and editOpen_, records it, and stretches the
 * current gesture's end mark. It also takes a checkpoint at a gesture's start once Spent has
 * summed enough cost. Undo and Redo rebuild record_ by truncating at the gesture's start and
 * appending re-encoded calls, and ReplayFrom then restores the nearest earlier checkpoint into the
 * ReplayTarget and plays the calls after it. Thin and DropCheckpointsAfter keep checkpoints_
 * ordered by call count, with Begin's checkpoint first, which is the one Restart returns to.
 */
#include "session/SessionHistory.h"

#include <algorithm>
#include <chrono>
#include <utility>

SessionHistory::SessionHistory(ReplayTarget& target, std::int64_t checkpointEvery,
                               std::size_t checkpointBytes)
    : target_(target), checkpointEvery_(checkpointEvery), checkpointBytes_(checkpointBytes) {}

// Clears gestures and checkpoints but keeps record_, so the calls before now stay, and no replay
// starts earlier than this checkpoint.
void SessionHistory::Begin() {
    checkpoints_.clear();
    checkpointBytesHeld_ = 0;
    gestures_.clear();
    undone_.clear();
    pressHeld_ = false;
    editOpen_ = false;
    TakeCheckpoint(record_.End());
}

void SessionHistory::Add(const HandlerCall& call) {
    // A down or a button starts a gesture unless a press is held, so a button pressed during a
    // drag joins the drag. A text starts one only when no press is held and no edit is open, and
    // it leaves the edit open so the next text joins it. A size closes an open edit without
    // starting a gesture.
    bool startsGesture = false;
    switch (call.kind) {
    case HandlerCall::Down:
        startsGesture = !pressHeld_;
        pressHeld_ = true;
        editOpen_ = false;
        break;
    case HandlerCall::Press:
        startsGesture = !pressHeld_;
        editOpen_ = false;
        break;
    case HandlerCall::Text:
        startsGesture = !pressHeld_ && !editOpen_;
        editOpen_ = !pressHeld_;
        break;
    case HandlerCall::Size:
        editOpen_ = false;
        break;
    case HandlerCall::Move:
    case HandlerCall::Up:
        break;
    }
    const bool inGesture =
        startsGesture || pressHeld_ || (call.kind == HandlerCall::Text && editOpen_);
    // Cleared only after inGesture is worked out, so the release still belongs to its gesture.
    if (call.kind == HandlerCall::Up) {
        pressHeld_ = false;
    }
    // Before Begin, the flags are kept current but nothing is made undoable.
    if (!HasBegun()) {
        record_.Add(call);
        return;
    }
    if (startsGesture) {
        undone_.clear();
        // The checkpoint is taken at the same mark the gesture starts at, so undoing this gesture
        // can restore it and play only the calls that came after the gesture.
        if (costSinceCheckpoint_ >= checkpointEvery_) {
            TakeCheckpoint(record_.End());
        }
        gestures_.push_back({record_.End(), {}});
    }
    record_.Add(call);
    // Calls outside a gesture, such as moves after a release or a lone resize, leave the end where
    // it was, so undo keeps them.
    if (inGesture && !gestures_.empty()) {
        gestures_.back().end = record_.End();
    }
}

bool SessionHistory::Undo() {
    // Refused while a press is held, because the last gesture may still be growing then.
    if (!CanUndo() || pressHeld_) {
        return false;
    }
    const Gesture gesture = gestures_.back();
    gestures_.pop_back();
    Undone undone{gesture.start, {}, 0};
    SessionRecord kept; // the gesture's resizes, then every call after it
    // Example: the gesture Down, Move, Size(800, 600), Up followed by a Move leaves Size(800,
    // 600), Move at the gesture's start, with resizes 1.
    record_.ForEachCall(gesture.start, gesture.end, [&](const HandlerCall& call) {
        undone.calls.Add(call);
        if (call.kind == HandlerCall::Size) {
            kept.Add(call);
            ++undone.resizes;
        }
    });
    record_.ForEachCall(gesture.end, record_.End(),
                        [&kept](const HandlerCall& call) { kept.Add(call); });
    // The kept calls are re-encoded from the truncated record's last pointer position, since their
    // steps were measured from positions that no longer precede them.
    record_.Truncate(gesture.start);
    Append(kept);
    undone_.push_back(std::move(undone));
    // Any edit that was open is gone or no longer the last gesture, so the next text starts a new
    // gesture.
    editOpen_ = false;
    ReplayFrom(gesture.start);
    return true;
}

bool SessionHistory::Redo() {
    if (!CanRedo() || pressHeld_) {
        return false;
    }
    Undone undone = std::move(undone_.back());
    undone_.pop_back();
    // The gesture's resizes were left where it was: it brings them back.
    const SessionRecord after = CallsFrom(undone.at, undone.resizes);
    record_.Truncate(undone.at);
    Append(undone.calls);
    // The end is taken after the gesture's own calls and before the calls that followed it, so it
    // spans the same calls as before the undo.
    gestures_.push_back({undone.at, record_.End()});
    Append(after);
    editOpen_ = false;
    ReplayFrom(undone.at);
    return true;
}

void SessionHistory::Restart() {
    // Before Begin there is no first checkpoint to go back to.
    if (!HasBegun()) {
        return;
    }
    DropCheckpointsAfter(checkpoints_.front().at);
    record_.Truncate(checkpoints_.front().at);
    gestures_.clear();
    undone_.clear();
    pressHeld_ = false;
    editOpen_ = false;
    // With the record cut at the first checkpoint, the replay restores that checkpoint and plays
    // nothing. The cost is then zeroed, overriding ReplayFrom's setting, since the state is that
    // checkpoint itself.
    ReplayFrom(record_.End());
    costSinceCheckpoint_ = 0;
}

void SessionHistory::TakeCheckpoint(const SessionRecord::Mark& at) {
    Checkpoint checkpoint{
        at, SaveModel(), target_.Area().Save(), target_.Drawing().Save(), target_.FieldText(), 0};
    const DrawingRecord::Saved& drawing = checkpoint.drawing;
    // An estimate from the checkpoint's own size plus the capacities of the saved vectors and the
    // field.
    checkpoint.bytes = sizeof(Checkpoint) +
                       checkpoint.area.pixels.capacity() * sizeof(RasterPixel) +
                       drawing.pixels.capacity() * sizeof(TPoint) +
                       drawing.dropped.capacity() * sizeof(PixelFraction) +
                       drawing.shapes.capacity() * sizeof(RecordedShape) +
                       drawing.byGeometry.MemoryBytes() + checkpoint.field.capacity();
    checkpointBytesHeld_ += checkpoint.bytes;
    checkpoints_.push_back(std::move(checkpoint));
    costSinceCheckpoint_ = 0;
    Thin();
}

void SessionHistory::Thin() {
    // Keeps index 0, every even index and the last, until the total is under budget or only two
    // remain: of five checkpoints 0 to 4 it keeps 0, 2 and 4, and of four it keeps 0, 2 and 3. The
    // held bytes are summed anew from those kept.
    while (checkpointBytesHeld_ > checkpointBytes_ && checkpoints_.size() > 2) {
        std::vector<Checkpoint> kept;
        const std::size_t last = checkpoints_.size() - 1;
        checkpointBytesHeld_ = 0;
        for (std::size_t i = 0; i <= last; ++i) {
            if (i % 2 == 0 || i == last) {
                checkpointBytesHeld_ += checkpoints_[i].bytes;
                kept.push_back(std::move(checkpoints_[i]));
            }
        }
        checkpoints_ = std::move(kept);
    }
}

void SessionHistory::DropCheckpointsAfter(const SessionRecord::Mark& at) {
    // Compares by call count, which grows along the record; the first checkpoint is never dropped,
    // so a replay always has one to start from.
    while (checkpoints_.size() > 1 && checkpoints_.back().at.calls > at.calls) {
        checkpointBytesHeld_ -= checkpoints_.back().bytes;
        checkpoints_.pop_back();
    }
}

void SessionHistory::ReplayFrom(const SessionRecord::Mark& from) {
    DropCheckpointsAfter(from);
    // The last checkpoint left, which is the nearest at or before `from`.
    const Checkpoint& checkpoint = checkpoints_.back();
    RestoreModel(checkpoint.model);
    // The canvas first: its resize is told to the drawing record.
    target_.Area().Restore(checkpoint.area);
    target_.Drawing().Restore(checkpoint.drawing);
    target_.RestoreFieldText(checkpoint.field);
    // Gesture by gesture, leaving checkpoints as the calls would have, so
    // that undoing further back starts near.
    SessionRecord::Mark at = checkpoint.at;
    // Finds the first gesture starting strictly after the checkpoint, since one starting at it
    // already has this checkpoint; this relies on gestures_ being ordered by start.
    auto gesture = std::upper_bound(
        gestures_.begin(), gestures_.end(), at.calls,
        [](std::size_t calls, const Gesture& later) { return calls < later.start.calls; });
    // Here the cost is wall time spent replaying, compared with the same checkpointEvery_
    // nanoseconds that Spent sums in the session.
    auto started = std::chrono::steady_clock::now();
    // target_.Call runs each handler without recording it again, so record_ is not changed while
    // it is being read.
    const auto play = [this](const HandlerCall& call) { target_.Call(call); };
    for (; gesture != gestures_.end(); ++gesture) {
        record_.ForEachCall(at, gesture->start, play);
        at = gesture->start;
        const auto now = std::chrono::steady_clock::now();
        if (std::chrono::duration_cast<std::chrono::nanoseconds>(now - started).count() >=
            checkpointEvery_) {
            TakeCheckpoint(at);
            started = now;
        }
    }
    record_.ForEachCall(at, record_.End(), play);
    // What the last checkpoint saves a replay may be long ago: the next
    // gesture takes one.
    costSinceCheckpoint_ = checkpointEvery_;
}

// The first `skip` calls are dropped; Redo passes the gesture's resize count, which drops the
// resizes that Undo placed at the gesture's start.
SessionRecord SessionHistory::CallsFrom(const SessionRecord::Mark& from, std::size_t skip) const {
    SessionRecord calls;
    record_.ForEachCall(from, record_.End(), [&](const HandlerCall& call) {
        if (skip > 0) {
            --skip;
        } else {
            calls.Add(call);
        }
    });
    return calls;
}

void SessionHistory::Append(const SessionRecord& calls) {
    // Reads from a default Mark, whose last position is (0, 0) like a new record's, and re-adds
    // each call so its steps are measured from record_'s own last position.
    calls.ForEachCall({}, calls.End(), [this](const HandlerCall& call) { record_.Add(call); });
}
