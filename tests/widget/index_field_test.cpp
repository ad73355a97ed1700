// The index field in the real window: texts written, typed and pasted, nested rewrites, activation.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/ControlPointTable.h"
#include "platform/Conversions.h"
#include "tests/support/FormFixture.h"

namespace {

constexpr const char* Unchanged = nullptr;

struct FieldCase {
    const char* name;
    std::string text;
    int pointCount;
    int index;         // DiscriminantIndex afterwards
    const char* field; // the field afterwards; Unchanged: the text as written
};

std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
    return out << '"' << c.text << "\" with " << c.pointCount << " points";
}

const FieldCase Cases[] = {
    {"InRange", "3", 5, 3, "3"},
    {"LastPoint", "5", 5, 5, "5"},
    {"BelowTwo", "1", 5, 5, "5"},
    {"AboveCount", "9", 5, 5, "5"},
    {"Negative", "-2", 5, 5, "5"},
    {"Empty", "", 5, 3, ""},
    {"Letters", "abc", 5, 3, ""},
    {"TrailingSpace", "4 ", 5, 3, ""},
    {"LeadingSpace", " 4", 5, 4, Unchanged},
    {"Hexadecimal", "$4", 5, 4, Unchanged},
    {"LeadingZeros", "007", 7, 7, Unchanged},
    {"EmptyWithTwoPoints", "", 2, 2, "2"},
    {"LettersWithTwoPoints", "abc", 2, 2, "2"},
    {"OneWithOnePoint", "1", 1, 1, "1"},
    {"NumberWithNoPoints", "5", 0, 0, "0"},
    {"EmptyWithNoPoints", "", 0, 0, "0"},
};

class IndexFieldTest : public FormFixture {
protected:
    QLineEdit& Field() { return *form->editdiscrim; }
    std::string FieldText() { return Field().text().toStdString(); }

    // The user selects the whole text and replaces it in one change: a
    // backspace, one character typed, or a longer text pasted.
    void TypeOver(const std::string& text) {
        Field().selectAll();
        if (text.empty()) {
            TypeIntoField(Qt::Key_Backspace);
        } else if (text.size() == 1) {
            TypeIntoField(0, QString::fromStdString(text));
        } else {
            QApplication::clipboard()->setText(QString::fromStdString(text));
            QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(&Field(), &paste);
        }
    }
    // Every change the field announces, in the order its listeners hear of
    // it; connected after the window's own handler.
    void ListenToChanges() {
        QObject::connect(&Field(), &QLineEdit::textChanged, form.get(),
                         [this](const QString& text) { changes_.push_back(text.toStdString()); });
    }
    const std::vector<std::string>& Changes() const { return changes_; }

private:
    std::vector<std::string> changes_;
};

class IndexFieldTableTest : public IndexFieldTest, public ::testing::WithParamInterface<FieldCase> {
protected:
    void SetUp() override {
        IndexFieldTest::SetUp();
        PointCount = GetParam().pointCount; // the handler reads only the count
    }
    void ExpectOutcome() {
        const FieldCase& c = GetParam();
        EXPECT_EQ(DiscriminantIndex, c.index);
        EXPECT_EQ(FieldText(), c.field ? c.field : c.text);
        EXPECT_TRUE(errors.empty());
    }
};

TEST_P(IndexFieldTableTest, WrittenText) {
    Field().setText(QString::fromStdString(GetParam().text));
    ExpectOutcome();
}

TEST_P(IndexFieldTableTest, TypedText) {
    TypeOver(GetParam().text);
    ExpectOutcome();
}

INSTANTIATE_TEST_SUITE_P(Edits, IndexFieldTableTest, ::testing::ValuesIn(Cases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(IndexFieldTest, EachKeystrokeIsOneChangeAndRewritingTheSameTextNone) {
    PointCount = 50;
    ListenToChanges();
    Field().setFocus();
    Field().end(false);
    TypeIntoField(Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(FieldText(), "42");
    EXPECT_EQ(DiscriminantIndex, 42);
    TypeIntoField(Qt::Key_Backspace);
    EXPECT_EQ(DiscriminantIndex, 4);
    EXPECT_EQ(Changes(), (std::vector<std::string>{"42", "4"}));

    DiscriminantIndex = 17; // only a run of the handler would change it
    Field().setText(QStringLiteral("4"));
    EXPECT_EQ(DiscriminantIndex, 17);
    EXPECT_EQ(Changes().size(), 2u);
}

TEST_F(IndexFieldTest, RewritesRunNestedInsideTheWrite) {
    PointCount = 2;
    ListenToChanges();
    Field().setText(QStringLiteral("abc"));
    // The innermost run ends first: "2" was handled inside the write of "",
    // and that inside the run on "abc".
    EXPECT_EQ(Changes(), (std::vector<std::string>{"2", "", "abc"}));
    EXPECT_EQ(DiscriminantIndex, 2);
    EXPECT_EQ(FieldText(), "2");
}

TEST_F(IndexFieldTest, WithThreePointsOrMoreEmptyingSelectsPointThreeThenADigitItsPoint) {
    PointCount = 4;
    TypeOver("");
    EXPECT_EQ(FieldText(), "");
    EXPECT_EQ(DiscriminantIndex, 3);
    TypeIntoField(Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(DiscriminantIndex, 2);
    EXPECT_EQ(FieldText(), "2");
    TypeOver("8");
    EXPECT_EQ(DiscriminantIndex, 4);
    EXPECT_EQ(FieldText(), "4");
}

// Texts far past Qt's default limit of 32767 characters reach the handler
// whole, typed or written, up to the longest the field takes. Cut at 32767,
// the zeros would have lost their 5 and the spaces their 6.
TEST_F(IndexFieldTest, TextsUpToTheLongestReachTheHandlerWhole) {
    PointCount = 7;
    const std::size_t longest = TForm1::LongestIndexText;
    const std::string texts[] = {std::string(longest - 1, '0') + "5",
                                 std::string(longest - 1, ' ') + "6",
                                 "+" + std::string(longest - 2, '0') + "3"};
    for (const bool pasted : {false, true}) {
        for (const std::string& text : texts) {
            SCOPED_TRACE((pasted ? "pasted, ends in " : "written, ends in ") +
                         text.substr(longest - 1));
            Field().setText(QStringLiteral("4"));
            if (pasted) {
                TypeOver(text);
            } else {
                Field().setText(QString::fromStdString(text));
            }
            EXPECT_EQ(FieldText().size(), text.size());
            EXPECT_EQ(DiscriminantIndex, StrToInt(text));
        }
    }
    EXPECT_TRUE(errors.empty());
}

// A paste, a drop or a keystroke that would make the text longer than that
// is refused whole: the field, the index and the handler never see a cut
// text.
TEST_F(IndexFieldTest, ALongerTextIsRefusedWhole) {
    PointCount = 7;
    const std::size_t longest = TForm1::LongestIndexText;
    const QString atTheLongest = QString(longest - 1, '0') + "5";
    const auto fromTheMenu = [this](const QString& text) {
        QApplication::clipboard()->setText(text);
        Field().selectAll();
        Field().paste(); // what the context menu's Paste does
    };
    const auto dropped = [this](const QString& text) {
        QMimeData data;
        data.setText(text);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Field(), &drop);
    };
    const auto fromTheKeyboard = [this](const QString& text) { TypeOver(text.toStdString()); };
    const auto oneKeyMore = [this](const QString&) {
        Field().end(false);
        TypeIntoField(Qt::Key_1, QStringLiteral("1"));
    };
    const std::pair<const char*, std::function<void(const QString&)>> ways[] = {
        {"pasted from the keyboard", fromTheKeyboard},
        {"pasted from the menu", fromTheMenu},
        {"dropped", dropped},
        {"one key more", oneKeyMore},
    };
    ListenToChanges();
    for (const auto& [way, enter] : ways) {
        for (const qsizetype length : {qsizetype(longest + 1), qsizetype(1'000'000)}) {
            SCOPED_TRACE(std::string(way) + ", " + std::to_string(length) + " characters");
            Field().setText(atTheLongest);
            ASSERT_EQ(DiscriminantIndex, 5);
            const std::size_t changes = Changes().size();
            enter(QString(length - 1, '0') + "6");
            EXPECT_EQ(Field().text(), atTheLongest);
            EXPECT_EQ(DiscriminantIndex, 5);
            EXPECT_EQ(Changes().size(), changes) << "the field announced a change";
        }
    }
}

// Counts the activations a window receives.
class ActivationCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::WindowActivate;
        return false;
    }
};

TEST_F(IndexFieldTest, FirstActivationSetsFourOnlyOnce) {
    EXPECT_EQ(DiscriminantIndex, 4);
    EXPECT_EQ(FieldText(), "4");
    ASSERT_TRUE(form->isActiveWindow());
    ActivationCounter activations;
    form->installEventFilter(&activations);

    DiscriminantIndex = 7;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Marovel"), QStringLiteral("message"));
    box.show();
    QApplication::setActiveWindow(&box);
    QApplication::processEvents();
    ASSERT_FALSE(form->isActiveWindow());
    box.close();
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
    ASSERT_TRUE(form->isActiveWindow());
    EXPECT_EQ(DiscriminantIndex, 7);

    // The offscreen platform keeps a minimised window active; a window
    // system takes the focus away from it.
    form->showMinimized();
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    ASSERT_FALSE(form->isActiveWindow());
    form->showNormal();
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
    ASSERT_TRUE(form->isActiveWindow());
    EXPECT_EQ(DiscriminantIndex, 7);
    EXPECT_GE(activations.count, 2); // the window was activated again, twice
    form->removeEventFilter(&activations);
}

TEST_F(IndexFieldTest, PlacingPointsLeavesIndexAndField) {
    Click(100, 100);
    Click(200, 100);
    Click(300, 100);
    Click(400, 100);
    Click(500, 100);
    EXPECT_EQ(PointCount, 5);
    EXPECT_EQ(DiscriminantIndex, 4);
    EXPECT_EQ(FieldText(), "4");
}

} // namespace
