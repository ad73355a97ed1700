// Base64 as RFC 4648 gives it, padding and all, bytes above 0x7F too.
#include <gtest/gtest.h>

#include <string>

#include "output/Base64.h"

namespace {

TEST(Base64, EncodesAsTheRfcExamples) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\xfd", "//79"},
        {std::string("\0\0", 2), "AAA="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64(c.bytes), c.text) << '"' << c.bytes << '"';
    }
}

} // namespace
