#pragma once

#include <cstdint>
#include <string>

#include "platform/Arithmetic.h"

// Converts a text to a signed 32-bit integer. Accepted: leading spaces, then
// either an optional "+" or "-" and decimal digits within the 32-bit range,
// or a hexadecimal number after "$", "x", "X", "0x" or "0X" (no sign, digits
// 0-9 and A-F in either case, at most eight significant digits; eight may
// give a negative number). The digits must run to the end of the text.
// Anything else raises EConvertError.
std::int32_t StrToInt(const std::string& text);

// The decimal text of a value; a whole number gives its digits alone ("5"),
// anything else 15 significant digits.
std::string FloatToStr(Extended value);
