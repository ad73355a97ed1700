#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The integer a text of the index field stands for, decoded straight from the
// accepted forms and written apart from StrToInt so the two can be compared:
// leading spaces, then an optionally signed decimal within the 32-bit range
// or an unsigned hexadecimal of at most eight significant digits after "$",
// "x", "X", "0x" or "0X", running to the end of the text. None for any other
// text.
std::optional<std::int32_t> DecodeIntegerText(const std::string& text);
