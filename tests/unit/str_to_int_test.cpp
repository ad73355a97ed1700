// StrToInt on decimal and hexadecimal texts in range and out; FloatToStr on whole numbers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Conversions.h"
#include "platform/Errors.h"

namespace {

// One parameter per StrToInt call. The name also becomes the test's name through the generator at
// 79, so each name must be unique and made only of letters, digits and underscores.
struct StrToIntCase {
    const char* name;
    std::string text;
    std::optional<std::int32_t> value; // none: EConvertError
};

// Lets gtest print a failing case as its quoted text, so cases such as "", "   " or "4 " can be
// told apart in the output.
std::ostream& operator<<(std::ostream& out, const StrToIntCase& c) {
    return out << '"' << c.text << '"';
}

class StrToIntTest : public ::testing::TestWithParam<StrToIntCase> {};

TEST_P(StrToIntTest, ConvertsOrRejects) {
    const StrToIntCase& c = GetParam();
    // An empty value means the text must be rejected. The value is dereferenced only in the branch
    // where it is present.
    if (c.value) {
        EXPECT_EQ(StrToInt(c.text), *c.value);
    } else {
        EXPECT_THROW(StrToInt(c.text), EConvertError);
    }
}

// The hex rows take "$", "x", "X", "0x" or "0X" as the prefix, and up to eight digits wrap as
// 32-bit two's complement. So "$FFFFFFFF" gives -1 and "$80000000" gives INT32_MIN, while
// "$000000001" still gives 1 because leading zeros are not counted. Spaces may come only before
// the text; a tab is rejected.
const StrToIntCase Cases[] = {
    {"Digit", "4", 4},
    {"LeadingZeros", "007", 7},
    {"Zero", "0", 0},
    {"Plus", "+12", 12},
    {"Minus", "-2", -2},
    {"LeadingSpaces", "   4", 4},
    {"SpacesBeforeSign", "  -3", -3},
    {"Largest", "2147483647", 2147483647},
    {"Smallest", "-2147483648", INT32_MIN},
    {"ManyLeadingZerosStillInRange", "000000000002147483647", 2147483647},
    {"AboveLargest", "2147483648", std::nullopt},
    {"BelowSmallest", "-2147483649", std::nullopt},
    {"FarOutOfRange", "99999999999999999999", std::nullopt},
    {"Empty", "", std::nullopt},
    {"SpacesOnly", "   ", std::nullopt},
    {"TrailingSpace", "4 ", std::nullopt},
    {"SpaceInside", "1 2", std::nullopt},
    {"Letters", "abc", std::nullopt},
    {"SignAlone", "-", std::nullopt},
    {"DoubleSign", "+-1", std::nullopt},
    {"SpaceAfterSign", "- 1", std::nullopt},
    {"Fraction", "1.0", std::nullopt},
    {"Tab", "\t4", std::nullopt},
    {"Dollar", "$4", 4},
    {"DollarMixedCase", "$aB", 0xAB},
    {"LowerX", "x1f", 0x1F},
    {"UpperX", "X1F", 0x1F},
    {"ZeroLowerX", "0x10", 16},
    {"ZeroUpperX", "0X10", 16},
    {"HexAfterSpaces", "  $10", 16},
    {"EightHexDigitsLargest", "$7FFFFFFF", 2147483647},
    {"EightHexDigitsNegative", "$FFFFFFFF", -1},
    {"EightHexDigitsSmallest", "$80000000", INT32_MIN},
    {"HexLeadingZerosAreFree", "$000000001", 1},
    {"NineHexDigits", "$100000000", std::nullopt},
    {"HexPrefixAlone", "$", std::nullopt},
    {"ZeroXAlone", "0x", std::nullopt},
    {"HexWithSign", "-$4", std::nullopt},
    {"SignedHexDigits", "$-4", std::nullopt},
    {"HexBadDigit", "$4G", std::nullopt},
    {"HexTrailingSpace", "$4 ", std::nullopt},
    {"HexDigitsWithoutPrefix", "1F", std::nullopt},
};

// Names each instance after the case's name field, for example
// Texts/StrToIntTest.ConvertsOrRejects/Digit.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntTest, ::testing::ValuesIn(Cases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Whole values up to fifteen digits are expected to print as plain digits, with no decimal point
// or exponent.
TEST(FloatToStrTest, WholeNumbersGiveTheirDigitsAlone) {
    const struct {
        Extended value;
        const char* text;
    } cases[] = {{0, "0"},
                 {1, "1"},
                 {5, "5"},
                 {200, "200"},
                 {-3, "-3"},
                 {1000000, "1000000"},
                 {999999999999999.0L, "999999999999999"}};
    for (const auto& c : cases) {
        // Labels any failure in the loop with the expected text.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToStr(c.value), c.text);
    }
}

} // namespace
