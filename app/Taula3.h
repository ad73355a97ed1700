#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/CanvasView.h"
#include "app/EditField.h"
#include "app/Presenter.h"
#include "commands/PanelCommands.h"
#include "commands/PanelControls.h"
#include "output/DrawingRecord.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/ErrorReporting.h"
#include "script/ActionPlayer.h"
#include "script/SessionRecord.h"
#include "session/SessionHistory.h"

// The main window: a white drawing area on the left, the control panel on
// the right. Its methods are the event handlers; each hands the work to the
// Qt-free code of its subsystem, reporting any error that ends it.
class TForm1 : public QWidget, private HandlerTarget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    QFrame* Panel1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    QPushButton* Button10;
    QLineEdit* editdiscrim;

    TCanvas Canvas;         // the drawing area: the client area less the panel
    TColor Color = clWhite; // background color

    // Mouse moves handed to the drawing area's handler since the start.
    std::uint64_t MovesHandled = 0;

    // What the handlers drew since the drawing area was last cleared.
    const DrawingRecord& Drawing() const { return drawing_; }
    // Every handler call since start-up, as the session's script plays them,
    // less what was undone.
    const SessionRecord& Session() const { return history_.Record(); }

    // Plays a figure script, read and checked, into the window from the
    // start-up state, the session so far forgotten, with its errors on
    // standard error. (Ctrl+O)
    void OpenScript(const std::string& script);
    // Presenter mode (Presenter.h) on the checked script at `path`, once the
    // window shows; and its end.
    void PresentOnceShown(const QString& path, const std::string& script);
    void EndPresenting();

    // Back to the start-up state, the session so far forgotten: false, and
    // nothing done, while a point is held, a handler runs or a script plays.
    bool StartAfresh();
    // Plays script lines into the window as PlayOnceShown() plays them,
    // printing the errors they meet or not.
    enum Errors { PrintingErrors, Quietly };
    void PlayLines(std::span<const FigureAction> lines, Errors errors);
    bool DrawingAreaHasKeyboard() const { return drawingArea_->HasKeyboard(); }

    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y: the last gesture undone, or the
    // last undone one done again, by replaying the session. Nothing happens
    // while a point is held, a handler runs or a script plays.
    void Undo();
    void Redo();

    int ClientWidth() const;
    int ClientHeight() const;

    // The drawing shown at 1x to 4x (CanvasView::SetZoom); Ctrl+=, Ctrl++,
    // Ctrl+- and Ctrl+0 step it. Not part of the session: the figure and
    // its drawing area stay as they are.
    void SetZoom(int zoom);
    int Zoom() const;

    // Schedules a repaint of what the handlers drew since it was last called.
    void ShowDrawing();

    // Plays a checked figure script into the window once it shows, from
    // the start-up state, as marovel-figure plays it: the errors it meets go
    // to standard error, "line N: ...", with no box. What it plays is the
    // session's, as if done by hand.
    void PlayOnceShown(std::string script);

    // Ends a hold whose release never reached the window if, by Qt's own
    // record, no point button is down any more. Called when the window is
    // activated again, when the pointer comes back over the drawing area,
    // and by the error box once it has closed.
    void EndLostHold();

    void ratadown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                  int Y);
    void rataup(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ratamou(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void poligoncontrol(QObject* Sender);
    void botoborrar(QObject* Sender);
    void bototanca(QObject* Sender);
    void borraultim(QObject* Sender);
    void bezier(QObject* Sender);
    void envolturaconvexa(QObject* Sender);
    void discriminant(QObject* Sender);
    void corbesdebezier(QObject* Sender);
    void estrella();
    void loops(QObject* Sender);
    void canviadiscrim(QObject* Sender);
    void inici(QObject* Sender);

    static constexpr int PanelWidth = ::PanelWidth;
    // The longest text the index field takes, far past Qt's default of 32767.
    // The line edit lays out and draws its whole text at every change: at
    // this length a paste takes about a quarter of a second, and one of ten
    // million characters would take half a minute, so longer ones are
    // refused.
    static constexpr int LongestIndexText = 100'000;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Runs a command of PanelCommands, reporting any error that ends it, and
    // shows what it drew. Every handler call passes here, and the session
    // records it; but a change of the field's text while a call is under
    // way is that call's own writing, which replaying the call does again.
    // (Any other call meanwhile came from the user, through an error box's
    // event loop.)
    // A replay of the history runs the calls again, unrecorded.
    template <class Command> void Dispatch(const HandlerCall& call, Command&& command) {
        const bool recorded = !replaying_ && (call.kind != HandlerCall::Text || dispatching_ == 0);
        if (recorded) {
            history_.Add(call);
        }
        QElapsedTimer spent;
        spent.start();
        RunUnrecorded(std::forward<Command>(command));
        if (recorded) {
            history_.Spent(spent.nsecsElapsed());
        }
        if (call.kind == HandlerCall::Text || call.kind == HandlerCall::Press) {
            settledFieldText_ = FieldText(); // only these handlers write the field
        }
        if (recorded && (call.kind == HandlerCall::Down || call.kind == HandlerCall::Press ||
                         call.kind == HandlerCall::Text)) {
            ChangedByCall();
        }
    }
    // A press, a button or an edit was recorded: the drawing has unsaved
    // changes, and one by hand ends presenter mode.
    void ChangedByCall();
    bool CanTakeScript() const;
    void ActivateOnce();
    // The same, for the calls no script action makes: the first activation,
    // which every play starts from, and the star preset.
    template <class Command> void RunUnrecorded(Command&& command) {
        ++dispatching_;
        const struct Done {
            int& depth;
            ~Done() { --depth; }
        } done{dispatching_};
        RunWindowEvent(std::forward<Command>(command));
        ShowDrawing();
    }
    void Dispatch(PanelCommand command);
    void PlayScript(const std::string& script, Errors errors);
    // Plays each action that forEach(play) gives play, through linePlayer_.
    template <class ForEach> void PlayActions(Errors errors, ForEach&& forEach);
    // Where the script's actions arrive.
    void Call(const HandlerCall& call) override;
    int AreaWidth() const override { return Canvas.Width(); }
    int AreaHeight() const override { return Canvas.Height(); }
    std::string FieldText() const override { return discriminantField_.Text(); }
    // The drawing area took a new size: the session records it.
    void AreaResized();
    // Undo, redo and restart: the history replays onto the window, with no
    // box for the errors it meets, which showed when they first happened.
    template <class Change> void Replay(Change&& change);
    // Where the history replays.
    class Replayer : public ReplayTarget {
    public:
        explicit Replayer(TForm1& form) : form_(form) {}
        void Call(const HandlerCall& call) override;
        int AreaWidth() const override { return form_.AreaWidth(); }
        int AreaHeight() const override { return form_.AreaHeight(); }
        // When a change of the field is recorded, the field holds its new
        // text already: a checkpoint taken then keeps the one before.
        std::string FieldText() const override { return form_.settledFieldText_; }
        TCanvas& Area() override { return form_.Canvas; }
        DrawingRecord& Drawing() override { return form_.drawing_; }
        void RestoreFieldText(const std::string& text) override;

    private:
        TForm1& form_;
    };
    void AddButton(const PanelControl& control);
    void LayOutPanel();
    // Ends a hold whose release the window never saw (the box of an error
    // took it, the window was minimised or lost the pointer) as that release
    // would have: when none of the point buttons is down any more. Qt hands
    // every release it sees to the window, so only a lost one gets here.
    void EndHoldIfReleased(Qt::MouseButtons down, QPoint at);

    CanvasView* drawingArea_;
    EditField discriminantField_;
    DrawingRecord drawing_{Canvas}; // what Ctrl+S saves as a vector figure
    Replayer replayer_{*this};
    SessionHistory history_{replayer_};      // what Ctrl+S saves as a script, and undo
    int dispatching_ = 0;                    // handler calls under way
    bool replaying_ = false;                 // the history replays the session
    bool playingScript_ = false;             // a script plays into the window
    std::string settledFieldText_ = "4";     // the field's text once the last handler ended
    std::optional<ActionPlayer> linePlayer_; // plays scripts' lines; a restart renews it
    std::uint64_t changes_ = 0;              // presses, buttons, edits, undos and redos so far
    std::uint64_t savedChanges_ = 0;         // changes_ when the session was last saved or opened
    std::unique_ptr<Presenter> presenter_;
    TPoint recordedSize_{0, 0}; // the drawing area's size as the session has it
    bool activated_ = false;    // the activate event is served once
};

extern TForm1* Form1;
