/*
 * Decodes integer text by hand, for comparison with StrToInt. Leading spaces are skipped; a hex
 * prefix sends the rest to DecodeHex, and anything else goes to DecodeDecimal. Each decoder gives
 * none for a character or a range it does not accept.
 */
#include "fuzz/IntegerTextReference.h"

#include <algorithm>
#include <string_view>

namespace {

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

template <typename Predicate> bool AllOf(std::string_view digits, Predicate isDigit) {
    for (const char c : digits) {
        if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    // All zeros gives an empty view, which both decoders then read as 0.
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

std::optional<std::int32_t> DecodeHex(std::string_view digits) {
    if (digits.empty() || !AllOf(digits, IsHexDigit)) {
        return std::nullopt;
    }
    const std::string_view significant = WithoutLeadingZeros(digits);
    // Leading zeros are not counted, so "00FFFFFFFF" fits but nine significant digits do not.
    if (significant.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (const char c : significant) {
        // OR-ing with 0x20 lowers an ASCII capital, so 'C' and 'c' both give 12.
        const std::uint32_t nibble = IsDecimalDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        bits = bits * 16 + nibble;
    }
    // Two's complement: eight digits from 80000000 up read as negative.
    return bits < 0x80000000u
               ? static_cast<std::int32_t>(bits)
               : static_cast<std::int32_t>(static_cast<std::int64_t>(bits) - 0x100000000LL);
}

std::optional<std::int32_t> DecodeDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !AllOf(text, IsDecimalDigit)) {
        return std::nullopt;
    }
    // Range by comparing digit strings of equal length, so no accumulation
    // can overflow on the way.
    const std::string_view significant = WithoutLeadingZeros(text);
    // The negative bound is one larger, so "-2147483648" is accepted even though its magnitude
    // exceeds the positive limit.
    const std::string_view bound = negative ? "2147483648" : "2147483647";
    if (significant.size() > bound.size() ||
        (significant.size() == bound.size() && significant > bound)) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (const char c : significant) {
        magnitude = magnitude * 10 + (c - '0');
    }
    // The magnitude is at most 2147483648 and is held in 64 bits, so negating it before the
    // narrowing cast cannot overflow.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

std::optional<std::int32_t> DecodeIntegerText(const std::string& text) {
    std::string_view rest = text;
    // For all spaces find_first_not_of gives npos; min clamps it, so the view becomes empty.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    // A sign before a prefix is not matched here, so "-$10" goes to DecodeDecimal and fails.
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.starts_with(prefix)) {
            return DecodeHex(rest.substr(prefix.size()));
        }
    }
    return DecodeDecimal(rest);
}
