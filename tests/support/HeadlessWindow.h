// The window as its session history sees it, without a window: a figure
// player's drawing area with a drawing record, each call recorded, then
// run and timed, as the window's dispatcher does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "output/DrawingRecord.h"
#include "script/FigurePlayer.h"
#include "session/SessionHistory.h"

class HeadlessWindow : public ReplayTarget {
public:
    explicit HeadlessWindow(std::int64_t checkpointEvery = SessionHistory::DefaultCheckpointEvery,
                            std::size_t checkpointBytes = SessionHistory::DefaultCheckpointBytes);

    void Do(const HandlerCall& call);
    void Click(TPoint at);

    void Call(const HandlerCall& call) override { player.Call(call); }
    int AreaWidth() const override { return player.AreaWidth(); }
    int AreaHeight() const override { return player.AreaHeight(); }
    std::string FieldText() const override { return player.FieldText(); }
    TCanvas& Area() override { return player.Canvas(); }
    DrawingRecord& Drawing() override { return drawing; }
    void RestoreFieldText(const std::string& text) override { player.RestoreFieldText(text); }

    FigurePlayer player{631, 435};
    DrawingRecord drawing{player.Canvas()};
    SessionHistory history;
};
