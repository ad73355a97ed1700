#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <vector>

#include "script/FigureScript.h"

class TForm1;

// Presenter mode: a script's lines played into the window one at a time,
// from the start-up state. Space or Right plays the next line; Left goes
// back one, replaying the lines before it from the start-up state; Home
// and End go to the start and the end. The title names the script and how
// many of its lines have played. Escape ends the mode, and so does the
// window when anything is done by hand; the title is then "Marovel" again.
class Presenter : public QObject {
public:
    // Starts with nothing played: the window goes back to its start-up state.
    Presenter(TForm1& form, const QString& path, std::vector<FigureAction> lines);
    ~Presenter() override;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // The mode ends: its keys are the window's again and the title
    // "Marovel". The destructor ends it too, if it has not ended.
    void Stop();

    // The first `played` lines played, the errors of those played anew
    // printed but not those of a replay.
    void GoTo(std::size_t played);
    std::size_t Played() const { return played_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTitle();

    TForm1& form_;
    QString name_;
    std::vector<FigureAction> lines_;
    std::size_t played_ = 0;
    bool stopped_ = false;
};
