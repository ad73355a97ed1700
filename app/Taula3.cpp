/*
 * Builds the main window: a drawing area on the left and a fixed-width control panel on the right,
 * with shortcuts for zoom, copy, save, open, undo and redo. Each panel button, pointer event and
 * index-field edit goes through Dispatch with a HandlerCall describing it and a lambda doing the
 * work; start-up and the star preset run unrecorded instead. The first window activation runs
 * start-up and begins the history; later activations end a hold whose button was released
 * elsewhere. Save and open share the change counters, so a saved script stops the open dialog
 * asking about unsaved work.
 */
#include "app/Taula3.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QShortcut>
#include <cmath>

#include "app/FigureClipboard.h"
#include "app/FigureSave.h"
#include "app/RasterLimit.h"
#include "app/ScriptOpen.h"
#include "app/TextLengthLimit.h"
#include "commands/PanelControls.h"
#include "model/ControlPointTable.h"

TForm1* Form1 = nullptr;

namespace {

QFont DialogFont() {
    // 8 points at 96 pixels per inch. Where that face is missing, a narrow
    // sans-serif: at 11 pixels an ordinary one is too wide for the longest
    // caption, PanelCommand::SubCurves, in its 113-pixel button.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("Arial Narrow")});
    font.setStyleHint(QFont::SansSerif);
    // Pixel size rather than point size, so the captions keep fitting their fixed pixel geometry
    // whatever the screen's resolution.
    font.setPixelSize(11);
    return font;
}

QRect ToQRect(const ControlGeometry& geometry) {
    // ControlGeometry's left, top, width and height in QRect's own constructor order.
    return {geometry.Left, geometry.Top, geometry.Width, geometry.Height};
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), Panel1(new QFrame(this)), editdiscrim(new QLineEdit(Panel1)),
      drawingArea_(
          new CanvasView(Canvas,
                         {[this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
                              ratadown(this, b, s, x, y);
                          },
                          [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
                              rataup(this, b, s, x, y);
                          },
                          [this](Qt::MouseButtons held, Qt::KeyboardModifiers s, int x, int y) {
                              // A move first ends any hold whose point buttons are all up, so a
                              // release missed elsewhere still reaches rataup before the move is
                              // handled.
                              EndHoldIfReleased(held, {x, y});
                              ratamou(this, s, x, y);
                          },
                          [this] { EndLostHold(); }, [this] { AreaResized(); }},
                         this)),
      discriminantField_(*editdiscrim) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Marovel"));
    setFont(DialogFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    drawingArea_->setObjectName(QStringLiteral("DrawingArea"));
    drawingArea_->setAccessibleName(QStringLiteral("Drawing area"));
    drawingArea_->setAccessibleDescription(QStringLiteral(
        "Copy figure: Ctrl+C. Save figure\u2026: Ctrl+S. Keyboard: F6 takes it and gives it "
        "back; the arrows move the crosshair by a pixel, by ten with Shift; Enter clicks; "
        "Space presses and releases; Escape releases and gives the keyboard back. Zoom: "
        "Ctrl+= and Ctrl+- from 1x to 4x, Ctrl+0 back to 1x."));
    connect(new QShortcut(Qt::Key_F6, this), &QShortcut::activated, drawingArea_,
            &CanvasView::ToggleKeyboard);
    const struct {
        QKeySequence keys;
        int step; // 0: back to 1x
    } zoomKeys[] = {{QKeySequence::ZoomIn, 1},
                    {QKeySequence(Qt::CTRL | Qt::Key_Equal), 1},
                    {QKeySequence::ZoomOut, -1},
                    {QKeySequence(Qt::CTRL | Qt::Key_0), 0}};
    for (const auto& zoom : zoomKeys) {
        connect(new QShortcut(zoom.keys, this), &QShortcut::activated, this,
                [this, step = zoom.step] { SetZoom(step == 0 ? 1 : Zoom() + step); });
    }

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(QStringLiteral("Control panel"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken); // lowered bevel
    Panel1->setLineWidth(3);
    Panel1->setAutoFillBackground(true);
    Panel1->setBackgroundRole(QPalette::Button);     // button face
    Panel1->setAttribute(Qt::WA_NoMousePropagation); // the panel takes the mouse over it

    for (const PanelControl& control : PanelControls) {
        // A control with a command becomes a button; the one without is the index field, already
        // created, which is only named, labelled and placed.
        if (control.command) {
            AddButton(control);
        } else {
            editdiscrim->setObjectName(QString::fromUtf8(control.objectName));
            editdiscrim->setAccessibleName(QString::fromUtf8(control.caption));
            editdiscrim->setGeometry(ToQRect(control.geometry));
        }
    }
    editdiscrim->setText(QStringLiteral("4")); // before the binding: loading it is no change
    RefuseTextsLongerThan(*editdiscrim, LongestIndexText);
    connect(editdiscrim, &QLineEdit::textChanged, this, [this] { canviadiscrim(editdiscrim); });

    // The tab order is that of the controls' numbering, not of the screen.
    QWidget* previous = nullptr;
    for (const PanelControl* control : PanelControlsInTabOrder()) {
        // Found by object name, so each control's objectName must match the name AddButton or the
        // field setup gave it.
        QWidget* widget = Panel1->findChild<QWidget*>(QString::fromUtf8(control->objectName));
        if (previous) {
            setTabOrder(previous, widget);
        }
        previous = widget;
    }
    Button1->setFocus(); // the first control in tab order starts with the focus
    BindFigureCopy(*this, *editdiscrim, Canvas);
    BindFigureSave(*this, Canvas, drawing_, history_.Record(),
                   [this] { savedChanges_ = changes_; });
    BindScriptOpen(
        *this, [this] { return CanTakeScript(); }, [this] { return changes_ != savedChanges_; },
        [this](const std::string& script) { OpenScript(script); });
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, &TForm1::Undo);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &TForm1::Redo);
    }
    // The field's own undo would make an edit of its own: the window's undo
    // takes the keys there too.
    editdiscrim->installEventFilter(this);

    // On a huge window the raster stops at the largest screen, or at 8192 x
    // 8192 if that is larger; the window is told to grow no further than its
    // drawing area can show it.
    const QSize raster = LargestRaster();
    Canvas.SetSizeLimit(raster.width(), raster.height());
    setMaximumSize(LargestWindow(raster, devicePixelRatioF(), PanelWidth));

    // The drawing area at its design size plus the panel; laid out directly too, so the children
    // have their geometry before the window is shown.
    resize(DesignAreaWidth + PanelWidth, DesignAreaHeight);
    LayOutPanel();
}

void TForm1::AddButton(const PanelControl& control) {
    // Each button's member and handler, in the order of PanelCommand.
    struct Binding {
        QPushButton* TForm1::*member;
        void (TForm1::*handler)(QObject*);
    };
    // Indexed by the PanelCommand value, so adding or reordering a command means adding or moving
    // its row here.
    static constexpr Binding bindings[] = {
        {&TForm1::Button1, &TForm1::poligoncontrol}, {&TForm1::Button2, &TForm1::botoborrar},
        {&TForm1::Button3, &TForm1::bototanca},      {&TForm1::Button4, &TForm1::borraultim},
        {&TForm1::Button5, &TForm1::bezier},         {&TForm1::Button6, &TForm1::envolturaconvexa},
        {&TForm1::Button7, &TForm1::discriminant},   {&TForm1::Button8, &TForm1::corbesdebezier},
        {&TForm1::Button10, &TForm1::loops},
    };
    // A command's value is its row: ControlPolygon, dispatched by poligoncontrol, takes the first
    // row with Button1.
    const Binding& binding = bindings[static_cast<int>(*control.command)];
    auto* button = new QPushButton(QString::fromUtf8(control.caption), Panel1);
    button->setObjectName(QString::fromUtf8(control.objectName));
    button->setAccessibleName(button->text());
    button->setGeometry(ToQRect(control.geometry));
    const auto handler = binding.handler;
    connect(button, &QPushButton::clicked, this,
            [this, button, handler] { (this->*handler)(button); });
    // Button1 is set this way before the constructor gives it the focus.
    this->*binding.member = button;
}

int TForm1::ClientWidth() const {
    // The whole window, panel included, in device pixels: 800 logical pixels at a ratio of 1.25
    // give 1000.
    return static_cast<int>(std::lround(width() * devicePixelRatioF()));
}

int TForm1::ClientHeight() const {
    return static_cast<int>(std::lround(height() * devicePixelRatioF()));
}

void TForm1::SetZoom(int zoom) {
    drawingArea_->SetZoom(zoom);
}

int TForm1::Zoom() const {
    return drawingArea_->Zoom();
}

void TForm1::ShowDrawing() {
    drawingArea_->ShowDrawing();
}

void TForm1::LayOutPanel() {
    // Right-aligned: fixed width, full height; the drawing area takes the rest.
    const int areaWidth = std::max(width() - PanelWidth, 0);
    Panel1->setGeometry(areaWidth, 0, PanelWidth, height());
    drawingArea_->setGeometry(0, 0, areaWidth, height());
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutPanel();
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // activated_ keeps start-up to the first activation only.
        if (!activated_) {
            activated_ = true;
            inici(this);
        } else {
            // A button released while the window was inactive ends the hold here with a synthetic
            // release.
            EndLostHold();
        }
    }
    return QWidget::event(event);
}

void TForm1::Dispatch(PanelCommand command) {
    Dispatch(HandlerCall::Button(command), [&] {
        // Commands get the client size in device pixels and the current colour.
        RunPanelCommand(command, {Canvas, ClientWidth(), ClientHeight(), Color});
    });
}

void TForm1::AreaResized() {
    // Added only outside a replay and only when the raster size differs from the last one
    // recorded, so a replay or a resize that keeps the raster adds nothing.
    if (!replaying_ && recordedSize_ != TPoint{Canvas.Width(), Canvas.Height()}) {
        recordedSize_ = TPoint{Canvas.Width(), Canvas.Height()};
        history_.Add(HandlerCall::AreaSize(recordedSize_.X, recordedSize_.Y));
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Only the index field's undo and redo overrides are intercepted; returning true without
    // accepting keeps the field from claiming them.
    if (watched == editdiscrim && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            return true; // left unaccepted: the window's shortcut runs
        }
    }
    return QWidget::eventFilter(watched, event);
}

TForm1::~TForm1() = default;

void TForm1::EndLostHold() {
    // No mouse event carries the state here, so the live button state and the area's pointer
    // position are read.
    EndHoldIfReleased(QGuiApplication::mouseButtons(), drawingArea_->PointerPosition());
}

void TForm1::EndHoldIfReleased(Qt::MouseButtons down, QPoint at) {
    // Only while a point is grabbed and none of PointButtons is down; the synthetic release
    // carries NoButton and the current modifiers.
    if (!NothingGrabbed && !(down & PointButtons)) {
        rataup(this, Qt::NoButton, QGuiApplication::keyboardModifiers(), at.x(), at.y());
    }
}

void TForm1::ratadown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    Dispatch(HandlerCall::Pointer(HandlerCall::Down, {X, Y}), [&] { RunMousePress(Canvas, X, Y); });
}

void TForm1::rataup(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    Dispatch(HandlerCall::Pointer(HandlerCall::Up, {X, Y}), [&] { RunMouseRelease(Canvas, X, Y); });
}

void TForm1::ratamou(QObject*, Qt::KeyboardModifiers, int X, int Y) {
    // Counted before dispatch, so every move reaching this handler is counted.
    ++MovesHandled;
    Dispatch(HandlerCall::Pointer(HandlerCall::Move, {X, Y}), [&] { RunMouseMove(Canvas, X, Y); });
}

void TForm1::poligoncontrol(QObject*) {
    Dispatch(PanelCommand::ControlPolygon);
}

void TForm1::botoborrar(QObject*) {
    Dispatch(PanelCommand::ClearAll);
}

void TForm1::bototanca(QObject*) {
    Dispatch(PanelCommand::ClosePolygon);
}

void TForm1::borraultim(QObject*) {
    Dispatch(PanelCommand::ClearLastPoint);
}

void TForm1::bezier(QObject*) {
    Dispatch(PanelCommand::BezierCurve);
}

void TForm1::envolturaconvexa(QObject*) {
    Dispatch(PanelCommand::ConvexHull);
}

void TForm1::discriminant(QObject*) {
    Dispatch(PanelCommand::Discriminant);
}

void TForm1::corbesdebezier(QObject*) {
    Dispatch(PanelCommand::SubCurves);
}

// Loads the star preset; no control invokes it.
void TForm1::estrella() {
    RunUnrecorded([] { RunStarPreset(); });
}

void TForm1::loops(QObject*) {
    Dispatch(PanelCommand::Loops);
}

void TForm1::canviadiscrim(QObject*) {
    // Read before dispatch, so the HandlerCall carries the text that caused this change.
    const std::string text = discriminantField_.Text();
    Dispatch(HandlerCall::FieldText(text), [&] { RunIndexFieldChange(discriminantField_); });
}

void TForm1::inici(QObject*) {
    // Run unrecorded and before Begin, so the start-up state is where undo stops.
    RunUnrecorded([] { RunFirstActivation(); });
    history_.Begin(); // undo goes back no further
}
