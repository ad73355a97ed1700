// The index field's handler on a re-entering field: nesting, and field and index after any edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/DiscriminantIndexField.h"
#include "model/ControlPointTable.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/ReenteringField.h"

namespace {

// A field with the edit control's write semantics that logs every run of the
// change handler, with its nesting depth, and where each run ends.
class LoggingField : public ReenteringField {
public:
    std::string& text = text_; // read and preset by the tests, raising nothing
    std::vector<std::string> log;
    int deepest = 0;

private:
    void BeforeRun() override {
        ++depth_;
        deepest = std::max(deepest, depth_);
        log.push_back(std::to_string(depth_) + " runs on '" + text_ + "'");
    }
    void AfterRun() override {
        log.push_back(std::to_string(depth_) + " ends with index " +
                      std::to_string(DiscriminantIndex));
        --depth_;
    }
    int depth_ = 0;
};

class DiscriminantIndexFieldTest : public CoreFixture {
protected:
    LoggingField field;
};

TEST_F(DiscriminantIndexFieldTest, LettersWithTwoPointsNestTwoLevelsDeep) {
    PointCount = 2; // the handler reads only the count
    field.Edit("abc");
    const std::vector<std::string> expected = {
        "1 runs on 'abc'", // not a number: index 3, the field is emptied
        "2 runs on ''",    // again index 3; writing '' changes nothing; 3 > 2
        "3 runs on '2'",   // the count written back
        "3 ends with index 2", "2 ends with index 2",
        "1 ends with index 2", // the outer run reads the index the nested ones left
    };
    EXPECT_EQ(field.log, expected);
    EXPECT_EQ(field.text, "2");
}

TEST_F(DiscriminantIndexFieldTest, NumberAboveAnEmptyTableWritesTheCountOnce) {
    field.Edit("5");
    const std::vector<std::string> expected = {
        "1 runs on '5'",
        "2 runs on '0'",
        "2 ends with index 0",
        "1 ends with index 0",
    };
    EXPECT_EQ(field.log, expected);
    EXPECT_EQ(field.text, "0");
}

// After any edit the field and the index agree: with two points or more the
// field holds a number in 2 .. PointCount (the index) or is empty (index 3);
// with fewer it shows the count. A run nests at most two levels below it.
TEST_F(DiscriminantIndexFieldTest, EveryEditLeavesFieldAndIndexInRange) {
    const char* const texts[] = {"",    " ",   "0",  "1",  "2",          "3",          "7",
                                 "8",   "-2",  "+5", " 4", "4 ",         "$4",         "x9",
                                 "0X2", "007", "zz", "$",  "2147483647", "2147483648", "$FFFFFFFF"};
    for (int count = 0; count <= 8; ++count) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string("'") + text + "' with " + std::to_string(count) + " points");
            PointCount = count;
            field.text = "previous";
            field.deepest = 0;
            field.Edit(text);
            EXPECT_LE(field.deepest, 3);
            if (count < 2) {
                EXPECT_EQ(field.text, std::to_string(count));
                EXPECT_EQ(DiscriminantIndex, count);
            } else if (field.text.empty()) {
                EXPECT_GE(count, 3);
                EXPECT_EQ(DiscriminantIndex, 3);
            } else {
                EXPECT_EQ(StrToInt(field.text), DiscriminantIndex);
                EXPECT_GE(DiscriminantIndex, 2);
                EXPECT_LE(DiscriminantIndex, count);
            }
        }
    }
}

TEST_F(DiscriminantIndexFieldTest, OnlyConversionErrorsAreAbsorbed) {
    // Any other error raised while the field is read goes on to the dispatcher.
    class FailingField : public TextField {
    public:
        std::string Text() const override { throw EOverflow(); }
        void SetText(const std::string&) override {}
    } failing;
    PointCount = 5;
    DiscriminantIndex = 4;
    EXPECT_THROW(ApplyDiscriminantIndexText(failing), EOverflow);
    EXPECT_EQ(DiscriminantIndex, 4);
}

} // namespace
