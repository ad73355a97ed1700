// Presenter mode in the window: the keys step through the script's lines,
// other keys and dialogs' keys are left alone, and a click by hand ends
// the mode, the title back to "Marovel".
#include <gtest/gtest.h>

#include <QApplication>

#include "app/Presenter.h"
#include "model/ControlPointTable.h"
#include "script/FigureScript.h"
#include "tests/support/FormFixture.h"

namespace {

class PresenterMode : public FormFixture {
protected:
    void Present() {
        form->PresentOnceShown(QStringLiteral("/lectures/lecture.fig"),
                               "click 100 300\nclick 200 100\nclick 300 300\n");
        QApplication::processEvents();
    }
};

TEST_F(PresenterMode, TheKeysStepThroughTheLines) {
    Click(400, 400); // by hand, before: forgotten
    Present();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Marovel \u2014 lecture.fig 0/3"));
    EXPECT_EQ(PointCount, 0);
    const struct Step {
        Qt::Key key;
        int points;
    } steps[] = {{Qt::Key_Space, 1}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1}, {Qt::Key_End, 3},
                 {Qt::Key_Right, 3}, {Qt::Key_Home, 0},  {Qt::Key_Left, 0}};
    for (const Step& step : steps) {
        PressKey(step.key);
        EXPECT_EQ(PointCount, step.points) << "after key " << step.key;
        EXPECT_EQ(form->windowTitle(),
                  QStringLiteral("Marovel \u2014 lecture.fig %1/3").arg(step.points));
    }
    // Space steps even with the focus on a button, which it would press.
    EXPECT_EQ(FocusName(), "Button1");
    PressKey(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Marovel"));
    PressKey(Qt::Key_Right); // the mode has ended
    EXPECT_EQ(PointCount, 0);
}

TEST_F(PresenterMode, AClickByHandEndsIt) {
    Present();
    PressKey(Qt::Key_Space);
    Click(400, 400);
    QApplication::processEvents();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Marovel"));
    EXPECT_EQ(PointCount, 2);
    PressKey(Qt::Key_Space); // now Button1's
    EXPECT_EQ(PointCount, 2);
}

} // namespace
