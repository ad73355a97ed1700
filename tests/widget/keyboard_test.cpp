// The window from the keyboard: Tab and Shift+Tab walk the controls in tab
// order and wrap round, Space runs the focused button's command, and every
// control, the panel and the drawing area carry an accessible name.
#include <gtest/gtest.h>

#include <vector>

#include <QAccessible>
#include <QStringList>

#include "model/ControlPointTable.h"
#include "tests/support/FormFixture.h"
#include "tests/support/PixelPicture.h"

namespace {

class Keyboard : public FormFixture {
protected:
    // The focus after each of `presses` presses of `key`.
    QStringList FocusWalk(Qt::Key key, Qt::KeyboardModifiers modifiers, int presses) {
        QStringList visited;
        for (int i = 0; i < presses; ++i) {
            PressKey(key, modifiers);
            visited << FocusName();
        }
        return visited;
    }
    void TabTo(const char* objectName) {
        for (qsizetype i = 0; i < TabOrder().size() && FocusName() != objectName; ++i) {
            PressKey(Qt::Key_Tab);
        }
        ASSERT_EQ(FocusName(), objectName);
    }
};

TEST_F(Keyboard, FocusStartsOnTheFirstControl) {
    EXPECT_EQ(FocusName(), "Button1");
}

TEST_F(Keyboard, TabWalksTheControlsInTabOrderAndWraps) {
    const QStringList tabOrder = TabOrder();
    const QStringList expected = tabOrder.mid(1) << "Button1";
    EXPECT_EQ(FocusWalk(Qt::Key_Tab, Qt::NoModifier, static_cast<int>(tabOrder.size())), expected);
}

TEST_F(Keyboard, ShiftTabWalksBackwardsAndWraps) {
    const QStringList tabOrder = TabOrder();
    const QStringList expected(tabOrder.rbegin(), tabOrder.rend());
    // Shift+Tab arrives as Backtab from the window system.
    EXPECT_EQ(FocusWalk(Qt::Key_Backtab, Qt::ShiftModifier, static_cast<int>(tabOrder.size())),
              expected);
}

TEST_F(Keyboard, SpaceOnTheFocusedButtonRunsItsCommand) {
    Click(100, 100);
    Click(200, 150);
    TabTo("Button1"); // "Control polygon"
    PressKey(Qt::Key_Space);
    EXPECT_EQ(form->Canvas.Pixel(150, 125), clBlue) << "the polygon's side is drawn";
    TabTo("Button4"); // "Clear last point"
    PressKey(Qt::Key_Space);
    EXPECT_EQ(PointCount, 1);
    EXPECT_EQ(FocusName(), "Button4") << "the focus stays on the button";
    EXPECT_TRUE(errors.empty());
}

struct NamedWidget {
    const char* objectName;
    const char* accessibleName;
};

TEST_F(Keyboard, EveryControlHasAnAccessibleName) {
    std::vector<NamedWidget> widgets = {
        {"Panel1", "Control panel"},
        {"DrawingArea", "Drawing area"},
    };
    for (const PanelControl& control : PanelControls) {
        widgets.push_back({control.objectName, control.caption});
    }
    for (const NamedWidget& w : widgets) {
        SCOPED_TRACE(w.objectName);
        QWidget* widget = form->findChild<QWidget*>(w.objectName);
        ASSERT_NE(widget, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(w.accessibleName));
    }
}

} // namespace
