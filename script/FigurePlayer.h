#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/Canvas.h"
#include "platform/TextField.h"
#include "script/ActionPlayer.h"
#include "script/FigureScript.h"

// Plays a figure script's actions (ActionPlayer) on a drawing area of its
// own, of the given size, and an index field that runs its change handler
// nested inside every write that changes its text. Starts as the window
// does once it is shown and activated; the control-point table is taken as
// it stands.
class FigurePlayer : public HandlerTarget {
public:
    FigurePlayer(int width, int height);

    void Call(const HandlerCall& call) override;
    int AreaWidth() const override { return canvas_.Width(); }
    int AreaHeight() const override { return canvas_.Height(); }
    std::string FieldText() const override { return field_.Text(); }
    // The index field's text made `text` without its change handler, as a
    // saved state is put back.
    void RestoreFieldText(const std::string& text) { field_.Restore(text); }

    void Play(const FigureAction& action) { actions_.Play(action); }
    void ReportDragMoves(ActionPlayer::DragProgress progress) {
        actions_.ReportDragMoves(std::move(progress));
    }
    void ReportEvents(ActionPlayer::EventDone done) { actions_.ReportEvents(std::move(done)); }
    void ReportPauses(ActionPlayer::PauseSeen pause) { actions_.ReportPauses(std::move(pause)); }

    TCanvas& Canvas() { return canvas_; }

private:
    class IndexField : public TextField {
    public:
        std::string Text() const override { return text_; }
        void SetText(const std::string& text) override;
        void Restore(const std::string& text) { text_ = text; }

    private:
        std::string text_ = "4";
    };

    TCanvas canvas_;
    IndexField field_;
    ActionPlayer actions_{*this};
};
