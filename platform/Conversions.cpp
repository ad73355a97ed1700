#include "platform/Conversions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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
    if (at == text.size()) {
        RejectText(text);
    }
    // Leading zeros are free; more than eight significant digits overflow.
    std::uint32_t value = 0;
    for (; at < text.size(); ++at) {
        const int digit = HexDigitValue(text[at]);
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
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// The significant digits of |value| rounded to 15 of them, trailing zeros
// dropped, and the decimal exponent of the first one.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

DecimalDigits FifteenDigits(Extended magnitude) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", magnitude); // d.dddddddddddddde+x
    DecimalDigits result;
    const char* c = buffer;
    for (; *c != 'e'; ++c) {
        if (*c != '.') {
            result.digits += *c;
        }
    }
    result.exponent = std::atoi(c + 1);
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    return result;
}

} // namespace

std::int32_t StrToInt(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    const std::size_t prefix = HexPrefixLength(text, at);
    return prefix != 0 ? ParseHex(text, at + prefix) : ParseDecimal(text, at);
}

std::string FloatToStr(Extended value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0) {
        return "0";
    }
    const DecimalDigits decimal = FifteenDigits(std::fabs(value));
    const std::string& digits = decimal.digits;
    const int exponent = decimal.exponent;
    std::string text = value < 0 ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) {
            text += "." + digits.substr(1);
        }
        return text + "E" + std::to_string(exponent);
    }
    if (exponent < 0) {
        return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= wholeDigits) {
        return text + digits + std::string(wholeDigits - digits.size(), '0');
    }
    return text + digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
}
