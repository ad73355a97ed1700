// A release that never reaches the window (taken by an error box, made while
// the window was minimised or had lost the pointer) must not leave the point
// held: once the window learns that no point button is down, the hold ends
// as the release would have ended it, with the mark drawn black.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "app/Application.h"
#include "model/ControlPointTable.h"
#include "platform/ErrorReporting.h"
#include "platform/Errors.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FormFixture.h"
#include "tests/support/PixelPicture.h"

namespace {

const std::vector<std::string> OneOverflow = {EOverflow().Message()};

class LostRelease : public FormFixture {
protected:
    // 172 points 30 pixels apart, point 1 at (50, 20): every curve through
    // them overflows, so the first move of a drag fails.
    static void PlaceOverflowingPoints() {
        for (int k = 1; k <= 172; ++k) {
            ControlPoints[k] = {20 + k % 20 * 30, 20 + k / 20 * 30};
        }
        PointCount = 172;
    }

    // Through the window system's way in, which also tells Qt which buttons
    // are down. The fixture's own events go to the drawing area directly:
    // to Qt every button stays up.
    void PressThroughWindowSystem(int x, int y) {
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, QPoint(x, y));
    }
    void MoveThroughWindowSystem(int x, int y) {
        QTest::mouseMove(form->windowHandle(), QPoint(x, y));
    }
    void ReleaseThroughWindowSystem(QWindow* window, QPoint at) {
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    }

    // From now on closes every error box as soon as it shows, from inside
    // its loop, running `act` on it first, and counts them: a hold that
    // outlives the box would open one box after another.
    void CloseEveryErrorBox(std::function<void(QMessageBox&)> act) {
        boxTexts.clear();
        boxAction_ = std::move(act);
        if (boxCloser_ == nullptr) {
            boxCloser_ = new QTimer(form.get());
            QObject::connect(boxCloser_, &QTimer::timeout, boxCloser_, [this] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    boxTexts.push_back(box->text().toStdString());
                    boxAction_(*box);
                    box->done(QMessageBox::Ok);
                }
            });
            boxCloser_->start(0);
        }
    }

    std::vector<std::string> boxTexts;

    QWidget* DrawingArea() const { return form->findChild<QWidget*>("DrawingArea"); }

private:
    QTimer* boxCloser_ = nullptr;
    std::function<void(QMessageBox&)> boxAction_;
};

// The fixture's error box records the message and shows nothing: the
// release, made while a real box would be up, reaches no one.
TEST_F(LostRelease, AMoveWithNoButtonDownAfterTheErrorDropsThePoint) {
    PlaceOverflowingPoints();
    Press(50, 20);
    Move(300, 300, Qt::LeftButton);
    ASSERT_EQ(errors, OneOverflow);
    ASSERT_FALSE(NothingGrabbed);

    Move(310, 300);
    EXPECT_TRUE(NothingGrabbed);
    EXPECT_EQ(ControlPoints[1], (TPoint{50, 20})) << "the failed move never moved it";
    EXPECT_TRUE(ShowsPicture(form->Canvas, 48, 18, BlackMark));
    EXPECT_EQ(form->Canvas.Pen.Color, clBlack);
    Move(320, 300);
    EXPECT_EQ(errors, OneOverflow) << "no second box";
}

struct HeldCase {
    const char* name;
    Qt::MouseButtons held;
    bool drags;
};

class MoveWhileHolding : public LostRelease, public ::testing::WithParamInterface<HeldCase> {};

// Any point button down keeps the hold; none down (an extra button does not
// count) is the sign of a lost release.
TEST_P(MoveWhileHolding, DragsOnlyWithAPointButtonDown) {
    const HeldCase& c = GetParam();
    Click(100, 100);
    Press(100, 100);
    Move(120, 110, c.held);
    EXPECT_EQ(NothingGrabbed, !c.drags);
    if (c.drags) {
        EXPECT_EQ(ControlPoints[1], (TPoint{120, 110}));
        EXPECT_TRUE(ShowsPicture(form->Canvas, 118, 108, RedMark));
    } else {
        EXPECT_EQ(ControlPoints[1], (TPoint{100, 100}));
        EXPECT_TRUE(ShowsPicture(form->Canvas, 98, 98, BlackMark));
    }
    EXPECT_EQ(PointCount, 1) << "ending the hold places nothing";
}

INSTANTIATE_TEST_SUITE_P(LostRelease, MoveWhileHolding,
                         ::testing::Values(HeldCase{"NoButton", Qt::NoButton, false},
                                           HeldCase{"BackButtonOnly", Qt::BackButton, false},
                                           HeldCase{"Left", Qt::LeftButton, true},
                                           HeldCase{"Right", Qt::RightButton, true},
                                           HeldCase{"Middle", Qt::MiddleButton, true},
                                           HeldCase{"LeftAndForward",
                                                    Qt::LeftButton | Qt::ForwardButton, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct RegainCase {
    const char* name;
    bool buttonStillDown;
    void (*regain)(TForm1& form, QWidget& drawingArea);
};

void DeactivateAndActivate(TForm1& form, QWidget&) {
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(&form);
}

void PointerEnters(TForm1&, QWidget& drawingArea) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), drawingArea.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&drawingArea, &enter);
}

class Regaining : public LostRelease, public ::testing::WithParamInterface<RegainCase> {};

// When the window gets activation or the pointer back during a hold, Qt's
// own record of the buttons tells whether the release was lost.
TEST_P(Regaining, EndsTheHoldOnlyWhenTheButtonIsUp) {
    const RegainCase& c = GetParam();
    Click(100, 100);
    if (c.buttonStillDown) {
        PressThroughWindowSystem(100, 100);
    } else {
        Press(100, 100);
    }
    ASSERT_FALSE(NothingGrabbed);
    c.regain(*form, *DrawingArea());
    EXPECT_EQ(NothingGrabbed, !c.buttonStillDown);
    EXPECT_TRUE(ShowsPicture(form->Canvas, 98, 98, c.buttonStillDown ? RedMark : BlackMark));
    if (c.buttonStillDown) {
        ReleaseThroughWindowSystem(form->windowHandle(), {100, 100});
        EXPECT_TRUE(NothingGrabbed);
    }
    EXPECT_EQ(PointCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    LostRelease, Regaining,
    ::testing::Values(RegainCase{"ActivationWithTheButtonUp", false, DeactivateAndActivate},
                      RegainCase{"ActivationWithTheButtonDown", true, DeactivateAndActivate},
                      RegainCase{"PointerWithTheButtonUp", false, PointerEnters},
                      RegainCase{"PointerWithTheButtonDown", true, PointerEnters}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The program's own error box: a release made over it ends the hold as soon
// as it closes; closed from the keyboard with the button still down, it
// leaves the point held until the button is up.
TEST_F(LostRelease, TheErrorBoxEndsTheHoldWhenItClosesOnlyAfterTheRelease) {
    SetErrorBox(ShowErrorBox);
    for (const bool releasedOverTheBox : {true, false}) {
        SCOPED_TRACE(releasedOverTheBox ? "released over the box" : "closed with the button down");
        ClickButton("Button2"); // "Clear all"
        PlaceOverflowingPoints();
        QWidget elsewhere; // where the window system may give the focus after the box
        elsewhere.show();
        CloseEveryErrorBox([this, releasedOverTheBox, &elsewhere](QMessageBox& box) {
            if (releasedOverTheBox) {
                ReleaseThroughWindowSystem(box.windowHandle(), box.rect().center());
                QApplication::setActiveWindow(&elsewhere);
            }
        });
        PressThroughWindowSystem(50, 20);
        ASSERT_FALSE(NothingGrabbed);
        MoveThroughWindowSystem(300, 300);
        EXPECT_EQ(boxTexts, OneOverflow);
        EXPECT_EQ(NothingGrabbed, releasedOverTheBox);
        EXPECT_EQ(form->Canvas.Pen.Color, releasedOverTheBox ? clBlack : clWhite);
        if (!releasedOverTheBox) {
            // Qt hands the window no release for a press that a modal box
            // interrupted; the first move after it shows no button down.
            ReleaseThroughWindowSystem(form->windowHandle(), {300, 300});
            MoveThroughWindowSystem(310, 300);
            EXPECT_TRUE(NothingGrabbed);
        }
        MoveThroughWindowSystem(320, 300);
        EXPECT_EQ(boxTexts, OneOverflow) << "no second box";
        EXPECT_TRUE(ShowsPicture(form->Canvas, 48, 18, BlackMark));
    }
}

} // namespace
