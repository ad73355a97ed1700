/*
 * Parses texts into signed 32-bit integers and formats reals as text. StrToInt skips leading
 * spaces, then the hexadecimal prefix decides between ParseHex and ParseDecimal. Either parser
 * throws EConvertError at the first character it cannot accept, quoting the whole original text.
 * FloatToStr writes whole values as plain integer digits and all others in a 15-significant-digit
 * format.
 */
#include "platform/Conversions.h"

#include <cmath>
#include <cstdio>

#include "platform/Errors.h"

namespace {

[[noreturn]] void RejectText(const std::string& text) {
    throw EConvertError("'" + text + "' is not a valid integer value");
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Length of the hexadecimal prefix at `at`: "$", "x", "X", "0x" or "0X"; 0 if none.
std::size_t HexPrefixLength(const std::string& text, std::size_t at) {
    if (at < text.size() && (text[at] == '$' || text[at] == 'x' || text[at] == 'X')) {
        return 1;
    }
    if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        return 2;
    }
    return 0;
}

std::int32_t ParseHex(const std::string& text, std::size_t at) {
    // A prefix with no digits after it, such as "$" or "0x", is rejected.
    if (at == text.size()) {
        RejectText(text);
    }
    // Leading zeros are free; more than eight significant digits overflow.
    std::uint32_t value = 0;
    for (; at < text.size(); ++at) {
        const int digit = HexDigitValue(text[at]);
        // A nonzero top nibble means eight digits are already held, so another shift would lose
        // bits; leading zeros keep value at 0 and never trip this. For example, "$FFFFFFFF" takes
        // eight digits and gives -1 through the cast.
        if (digit < 0 || (value >> 28) != 0) {
            RejectText(text);
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value); // eight digits may give a negative number
}

std::int32_t ParseDecimal(const std::string& text, std::size_t at) {
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at == text.size()) {
        RejectText(text);
    }
    // The negative limit is one larger so "-2147483648" is accepted; checking after each digit
    // keeps magnitude within ten times the limit plus nine, well inside 64 bits.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9') {
            RejectText(text);
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            RejectText(text);
        }
    }
    // The negation happens in 64 bits, so the extreme -2147483648 never overflows before the cast.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

std::int32_t StrToInt(const std::string& text) {
    std::size_t at = 0;
    // Only spaces are skipped, and only in front; a trailing space reaches the digit loops and is
    // rejected.
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    const std::size_t prefix = HexPrefixLength(text, at);
    return prefix != 0 ? ParseHex(text, at + prefix) : ParseDecimal(text, at);
}

std::string FloatToStr(Extended value) {
    // The program converts only point counts: whole numbers give their digits.
    if (value == std::trunc(value) && std::fabs(value) < 1e18L) {
        return std::to_string(static_cast<long long>(value));
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.15LG", value);
    return text;
}
