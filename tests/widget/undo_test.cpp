// Undo and redo in the window: Ctrl+Z replays the session without its last
// gesture, to what a fresh player makes of the session it leaves; Ctrl+Y
// and Ctrl+Shift+Z give the gesture back; the index field's keys are the
// window's; a replay shows no box.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/ControlPointTable.h"
#include "script/FigurePlayer.h"
#include "tests/support/FormFixture.h"

namespace {

std::vector<RasterPixel> Pixels(const TCanvas& canvas) {
    return {canvas.Bits(), canvas.Bits() + std::size_t(canvas.Width()) * canvas.Height()};
}

class Undo : public FormFixture {
protected:
    // The pixels of the window's session played from the start-up state, the
    // table left as the window has it.
    std::vector<RasterPixel> PlayedSession() {
        const ModelState kept = SaveModel();
        ErrorBox shown = SetErrorBox(nullptr); // its errors showed in the window
        ResetControlPointTable();
        FigurePlayer player(631, 435);
        const SessionRecord& session = form->Session();
        session.ForEachCall({}, session.End(), [&](const HandlerCall& call) { player.Call(call); });
        RestoreModel(kept);
        SetErrorBox(std::move(shown));
        EXPECT_EQ(player.Canvas().Width(), form->Canvas.Width());
        EXPECT_EQ(player.Canvas().Height(), form->Canvas.Height());
        return Pixels(player.Canvas());
    }
    void Drag(TPoint from, TPoint to) {
        Press(from.X, from.Y);
        Move((from.X + to.X) / 2, (from.Y + to.Y) / 2, Qt::LeftButton);
        Move(to.X, to.Y, Qt::LeftButton);
        Release(to.X, to.Y);
    }
};

TEST_F(Undo, TheKeysUndoAndRedoTheLastGesture) {
    for (const TPoint point : Triangle) {
        Click(point.X, point.Y);
    }
    ClickButton("Button5"); // the curve
    Drag(Triangle[1], {250, 350});
    const std::vector<RasterPixel> dragged = Pixels(form->Canvas);
    const std::size_t calls = form->Session().Calls();

    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ControlPoints[2], Triangle[1]);
    EXPECT_LT(form->Session().Calls(), calls);
    EXPECT_EQ(Pixels(form->Canvas), PlayedSession());
    EXPECT_NE(Pixels(form->Canvas), dragged);

    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Pixels(form->Canvas), dragged);
    EXPECT_EQ(form->Session().Calls(), calls);

    PressKey(Qt::Key_Z, Qt::ControlModifier);
    PressKey(Qt::Key_Z, Qt::ControlModifier); // the curve's button
    EXPECT_EQ(Pixels(form->Canvas), PlayedSession());
    PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Pixels(form->Canvas), dragged);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Undo, NothingToUndoChangesNothing) {
    const std::vector<RasterPixel> start = Pixels(form->Canvas);
    const std::size_t calls = form->Session().Calls();
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Pixels(form->Canvas), start);
    EXPECT_EQ(form->Session().Calls(), calls);

    // A press still held is no gesture yet.
    Click(200, 200);
    Press(200, 200);
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(NothingGrabbed);
    EXPECT_EQ(PointCount, 1);
    Release(200, 200);
    PressKey(Qt::Key_Z, Qt::ControlModifier); // the press and release
    PressKey(Qt::Key_Z, Qt::ControlModifier); // the click
    EXPECT_EQ(PointCount, 0);
    EXPECT_EQ(Pixels(form->Canvas), start);
}

TEST_F(Undo, TheFieldsKeysUndoTheWholeEdit) {
    for (const TPoint point : SevenPoints) {
        Click(point.X, point.Y);
    }
    // After a replay the next gesture starts with a checkpoint.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    const std::size_t calls = form->Session().Calls();
    form->editdiscrim->setFocus();
    form->editdiscrim->selectAll();
    TypeIntoField(Qt::Key_Backspace);
    TypeIntoField(Qt::Key_5, QStringLiteral("5"));
    ASSERT_EQ(form->editdiscrim->text(), "5");
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->editdiscrim->text(), "4");
    EXPECT_EQ(form->Session().Calls(), calls); // no edit of the field's own undo
    EXPECT_EQ(DiscriminantIndex, 4);
    EXPECT_EQ(PointCount, 7);
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form->editdiscrim->text(), "5");
    EXPECT_EQ(DiscriminantIndex, 5);
}

TEST_F(Undo, AReplayShowsNoBox) {
    for (const TPoint point : SevenPoints) {
        Click(point.X, point.Y);
    }
    ClickButton("Button3"); // close the polygon
    form->editdiscrim->setText(QStringLiteral("8"));
    ClickButton("Button7"); // the discriminant, which fails
    ASSERT_EQ(errors.size(), 1U);
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    PressKey(Qt::Key_Y, Qt::ControlModifier); // fails again, silently
    EXPECT_EQ(errors.size(), 1U);
    EXPECT_EQ(Pixels(form->Canvas), PlayedSession());
    // The box is back for what comes after.
    ClickButton("Button7");
    EXPECT_EQ(errors.size(), 2U);
}

} // namespace
