/*
 * Renders a recorded session as an animated GIF. SaveSessionAnimation saves the shared model and
 * error box, then resets the model to its start-up state. It then plays every recorded call
 * through a FigurePlayer sized by FirstSize, and the animation takes a frame after each event the
 * player reports.
 */
#include "session/SessionAnimation.h"

#include <memory>
#include <utility>

#include "commands/PanelControls.h"
#include "model/ControlPointTable.h"
#include "output/AnimatedGif.h"
#include "output/FigureAnimation.h"
#include "platform/ErrorReporting.h"
#include "script/FigurePlayer.h"

namespace {

// The drawing area's size at the start of the session: its first call, if
// that is a size, or the window's at start-up.
TPoint FirstSize(const SessionRecord& session) {
    TPoint size{DesignAreaWidth, DesignAreaHeight};
    bool first = true;
    // Walks the whole record, but only the first call can set the size.
    session.ForEachCall({}, session.End(), [&](const HandlerCall& call) {
        if (first && call.kind == HandlerCall::Size) {
            size = call.at;
        }
        first = false;
    });
    return size;
}

} // namespace

void SaveSessionAnimation(const std::string& path, const SessionRecord& session) {
    // Its destructor puts the saved model and error box back when the function leaves, whether by
    // return or by exception.
    const struct PutBack {
        ModelState model = SaveModel();
        ErrorBox shown = SetErrorBox(nullptr);
        ~PutBack() {
            RestoreModel(model);
            SetErrorBox(std::move(shown));
        }
    } putBack;
    RestoreModel(StartUpModel());
    const TPoint size = FirstSize(session);
    FigurePlayer player(size.X, size.Y);
    const AnimationTiming timing;
    FigureAnimation animation(std::make_unique<AnimatedGif>(path, timing), player.Canvas(), timing);
    // Hooked before any call plays, so the animation sees every event of the play.
    player.ReportEvents([&] { animation.AfterEvent(player.Canvas()); });
    session.ForEach([&player](const FigureAction& action) { player.Play(action); });
    animation.Finish();
}
