// The index field in the real window: texts written, typed and pasted, nested rewrites, activation.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ControlPointTable.h"
#include "tests/support/FormFixture.h"

namespace {

constexpr const char* kUnchanged = nullptr;

struct FieldCase {
    const char* name;
    std::string text;
    int pointCount;
    int index;         // DiscriminantIndex afterwards
    const char* field; // the field afterwards; kUnchanged: the text as written
};

std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
    return out << '"' << c.text << "\" with " << c.pointCount << " points";
}

const FieldCase kCases[] = {
    {"InRange", "3", 5, 3, "3"},
    {"LastPoint", "5", 5, 5, "5"},
    {"BelowTwo", "1", 5, 5, "5"},
    {"AboveCount", "9", 5, 5, "5"},
    {"Negative", "-2", 5, 5, "5"},
    {"Empty", "", 5, 3, ""},
    {"Letters", "abc", 5, 3, ""},
    {"TrailingSpace", "4 ", 5, 3, ""},
    {"LeadingSpace", " 4", 5, 4, kUnchanged},
    {"Hexadecimal", "$4", 5, 4, kUnchanged},
    {"LeadingZeros", "007", 7, 7, kUnchanged},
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

INSTANTIATE_TEST_SUITE_P(Edits, IndexFieldTableTest, ::testing::ValuesIn(kCases),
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
