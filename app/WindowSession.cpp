#include "app/Taula3.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <utility>

#include "model/ControlPointTable.h"

// TForm1's session: scripts played into the window, undo and redo by
// replay, presenter mode.

bool TForm1::CanTakeScript() const {
    return !replaying_ && !playingScript_ && dispatching_ == 0 && NothingGrabbed;
}

void TForm1::ChangedByCall() {
    ++changes_;
    if (presenter_ && !playingScript_) {
        EndPresenting(); // the user carries on by hand
    }
}

template <class Change> void TForm1::Replay(Change&& change) {
    if (!CanTakeScript()) {
        return;
    }
    replaying_ = true;
    const struct Done {
        TForm1& form;
        ErrorBox shown = SetErrorBox([](const std::string&) {});
        ~Done() {
            SetErrorBox(std::move(shown));
            form.replaying_ = false;
            form.recordedSize_ = TPoint{form.Canvas.Width(), form.Canvas.Height()};
            form.settledFieldText_ = form.FieldText();
            form.ShowDrawing();
        }
    } done{*this};
    change();
}

void TForm1::Undo() {
    Replay([this] { changes_ += history_.Undo(); });
}

void TForm1::Redo() {
    Replay([this] { changes_ += history_.Redo(); });
}

bool TForm1::StartAfresh() {
    if (!CanTakeScript()) {
        return false;
    }
    ActivateOnce();
    Replay([this] { history_.Restart(); });
    linePlayer_.reset();
    savedChanges_ = changes_; // nothing left to lose
    // The start-up state had the drawing area of its time.
    drawingArea_->FitCanvas();
    AreaResized();
    ShowDrawing();
    return true;
}

void TForm1::OpenScript(const std::string& script) {
    EndPresenting();
    if (StartAfresh()) {
        PlayScript(script, PrintingErrors);
    }
}

void TForm1::PresentOnceShown(const QString& path, const std::string& script) {
    QTimer::singleShot(0, this, [this, path, lines = ParseFigureScript(script)]() mutable {
        presenter_ = std::make_unique<Presenter>(*this, path, std::move(lines));
    });
}

void TForm1::EndPresenting() {
    if (presenter_) {
        presenter_->Stop();
        // It may be in its own event filter: gone once that returns.
        presenter_.release()->deleteLater();
    }
}

void TForm1::Replayer::Call(const HandlerCall& call) {
    if (call.kind == HandlerCall::Size) {
        // The drawing area as it was then; the last one is the view's now.
        form_.Canvas.Resize(call.at.X, call.at.Y);
        return;
    }
    form_.Call(call);
}

void TForm1::Replayer::RestoreFieldText(const std::string& text) {
    const QSignalBlocker quiet(form_.editdiscrim);
    form_.editdiscrim->setText(QString::fromStdString(text));
}

void TForm1::ActivateOnce() {
    // On a desktop with no window manager nothing activates the window: a
    // play does, as the first activation would.
    if (!activated_) {
        activated_ = true;
        inici(this);
    }
}

void TForm1::PlayOnceShown(std::string script) {
    // Once the event loop runs, the window shown.
    QTimer::singleShot(0, this, [this, script = std::move(script)] {
        ActivateOnce();
        PlayScript(script, PrintingErrors);
    });
}

namespace {

// A script's errors while it plays: printed as marovel-figure prints them,
// with their line, or nowhere.
class ScriptErrors {
public:
    ScriptErrors(TForm1::Errors errors, const int& line)
        : shown_(SetErrorBox([errors, &line](const std::string& message) {
              if (errors == TForm1::PrintingErrors) {
                  std::fprintf(stderr, "line %d: %s\n", line, message.c_str());
              }
          })) {}
    ~ScriptErrors() { SetErrorBox(std::move(shown_)); }
    ScriptErrors(const ScriptErrors&) = delete;
    ScriptErrors& operator=(const ScriptErrors&) = delete;

private:
    ErrorBox shown_;
};

} // namespace

template <class ForEach> void TForm1::PlayActions(Errors errors, ForEach&& forEach) {
    int line = 0;
    const ScriptErrors shown(errors, line);
    if (!linePlayer_) {
        linePlayer_.emplace(static_cast<HandlerTarget&>(*this));
    }
    // A script played onto a saved drawing leaves it saved: the script is
    // on disk.
    const bool saved = changes_ == savedChanges_;
    playingScript_ = true;
    forEach([&](const FigureAction& action) {
        line = action.line;
        linePlayer_->Play(action);
    });
    playingScript_ = false;
    if (saved) {
        savedChanges_ = changes_;
    }
}

void TForm1::PlayScript(const std::string& script, Errors errors) {
    PlayActions(errors, [&](const auto& play) { ForEachFigureAction(script, play); });
}

void TForm1::PlayLines(std::span<const FigureAction> lines, Errors errors) {
    PlayActions(errors, [&](const auto& play) {
        for (const FigureAction& action : lines) {
            play(action);
        }
    });
}

void TForm1::Call(const HandlerCall& call) {
    switch (call.kind) {
    case HandlerCall::Move:
        return ratamou(this, Qt::NoModifier, call.at.X, call.at.Y);
    case HandlerCall::Down:
        return ratadown(this, Qt::LeftButton, Qt::NoModifier, call.at.X, call.at.Y);
    case HandlerCall::Up:
        return rataup(this, Qt::LeftButton, Qt::NoModifier, call.at.X, call.at.Y);
    case HandlerCall::Press:
        return Dispatch(call.command);
    case HandlerCall::Text:
        // The field's own change event runs the handler, and records it.
        return editdiscrim->setText(
            QString::fromUtf8(call.text.data(), static_cast<qsizetype>(call.text.size())));
    case HandlerCall::Size: {
        // The window system sizes the window in its own time: wait for it.
        const qreal ratio = devicePixelRatioF();
        resize(static_cast<int>(std::lround(call.at.X / ratio)) + PanelWidth,
               static_cast<int>(std::lround(call.at.Y / ratio)));
        QElapsedTimer waited;
        waited.start();
        while ((Canvas.Width() != call.at.X || Canvas.Height() != call.at.Y) &&
               waited.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return;
    }
    }
}
