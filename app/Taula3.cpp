#include "app/Taula3.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QResizeEvent>
#include <cmath>

#include "app/FigureClipboard.h"
#include "app/FigureSave.h"
#include "app/RasterLimit.h"
#include "app/TextLengthLimit.h"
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
    font.setPixelSize(11);
    return font;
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
                              EndHoldIfReleased(held, {x, y});
                              ratamou(this, s, x, y);
                          },
                          [this] { EndLostHold(); }},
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
    drawingArea_->setAccessibleDescription(
        QStringLiteral("Copy figure: Ctrl+C. Save figure\u2026: Ctrl+S."));

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(QStringLiteral("Control panel"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken); // lowered bevel
    Panel1->setLineWidth(3);
    Panel1->setAutoFillBackground(true);
    Panel1->setBackgroundRole(QPalette::Button);     // button face
    Panel1->setAttribute(Qt::WA_NoMousePropagation); // the panel takes the mouse over it

    // Listed top to bottom, as the panel shows them.
    Button1 = AddButton("Button1", PanelCommand::ControlPolygon, {14, 24, 100, 25},
                        &TForm1::poligoncontrol);
    Button3 =
        AddButton("Button3", PanelCommand::ClosePolygon, {14, 48, 100, 25}, &TForm1::bototanca);
    Button4 =
        AddButton("Button4", PanelCommand::ClearLastPoint, {14, 72, 100, 25}, &TForm1::borraultim);
    Button6 = AddButton("Button6", PanelCommand::ConvexHull, {14, 96, 100, 25},
                        &TForm1::envolturaconvexa);
    Button5 = AddButton("Button5", PanelCommand::BezierCurve, {16, 144, 97, 25}, &TForm1::bezier);
    Button7 =
        AddButton("Button7", PanelCommand::Discriminant, {16, 168, 97, 25}, &TForm1::discriminant);
    editdiscrim->setObjectName(QStringLiteral("editdiscrim"));
    editdiscrim->setAccessibleName(QStringLiteral("Discriminant point"));
    editdiscrim->setGeometry(40, 200, 49, 21);
    editdiscrim->setText(QStringLiteral("4")); // before the binding: loading it is no change
    RefuseTextsLongerThan(*editdiscrim, LongestIndexText);
    connect(editdiscrim, &QLineEdit::textChanged, this, [this] { canviadiscrim(editdiscrim); });
    Button8 =
        AddButton("Button8", PanelCommand::SubCurves, {8, 232, 113, 33}, &TForm1::corbesdebezier);
    Button10 = AddButton("Button10", PanelCommand::Loops, {32, 360, 75, 25}, &TForm1::loops);
    Button2 = AddButton("Button2", PanelCommand::ClearAll, {16, 392, 97, 25}, &TForm1::botoborrar);

    // The tab order is that of the controls' numbering, not of the screen.
    QWidget* tabOrder[] = {Button1, Button2, Button3, Button4,  Button5,
                           Button6, Button7, Button8, Button10, editdiscrim};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    Button1->setFocus(); // the first control in tab order starts with the focus
    BindFigureCopy(*this, *editdiscrim, Canvas);
    BindFigureSave(*this, Canvas, drawing_);

    // On a huge window the raster stops at the largest screen, or at 8192 x
    // 8192 if that is larger; the window is told to grow no further than its
    // drawing area can show it.
    const QSize raster = LargestRaster();
    Canvas.SetSizeLimit(raster.width(), raster.height());
    setMaximumSize(LargestWindow(raster, devicePixelRatioF(), PanelWidth));

    resize(758, 435);
    LayOutPanel();
}

QPushButton* TForm1::AddButton(const char* name, PanelCommand command, QRect geometry,
                               void (TForm1::*handler)(QObject*)) {
    const std::string_view caption = Caption(command);
    auto* button = new QPushButton(
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), Panel1);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(button->text());
    button->setGeometry(geometry);
    connect(button, &QPushButton::clicked, this,
            [this, button, handler] { (this->*handler)(button); });
    return button;
}

int TForm1::ClientWidth() const {
    return static_cast<int>(std::lround(width() * devicePixelRatioF()));
}

int TForm1::ClientHeight() const {
    return static_cast<int>(std::lround(height() * devicePixelRatioF()));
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
        if (!activated_) {
            activated_ = true;
            inici(this);
        } else {
            EndLostHold();
        }
    }
    return QWidget::event(event);
}

void TForm1::Dispatch(PanelCommand command) {
    RunPanelCommand(command, {Canvas, ClientWidth(), ClientHeight(), Color});
    ShowDrawing();
}

void TForm1::EndLostHold() {
    EndHoldIfReleased(QGuiApplication::mouseButtons(), drawingArea_->PointerPosition());
}

void TForm1::EndHoldIfReleased(Qt::MouseButtons down, QPoint at) {
    if (!NothingGrabbed && !(down & PointButtons)) {
        rataup(this, Qt::NoButton, QGuiApplication::keyboardModifiers(), at.x(), at.y());
    }
}

void TForm1::ratadown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    Dispatch([&] { RunMousePress(Canvas, X, Y); });
}

void TForm1::rataup(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    Dispatch([&] { RunMouseRelease(Canvas, X, Y); });
}

void TForm1::ratamou(QObject*, Qt::KeyboardModifiers, int X, int Y) {
    ++MovesHandled;
    Dispatch([&] { RunMouseMove(Canvas, X, Y); });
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
    Dispatch([] { RunStarPreset(); });
}

void TForm1::loops(QObject*) {
    Dispatch(PanelCommand::Loops);
}

void TForm1::canviadiscrim(QObject*) {
    Dispatch([&] { RunIndexFieldChange(discriminantField_); });
}

void TForm1::inici(QObject*) {
    Dispatch([] { RunFirstActivation(); });
}
