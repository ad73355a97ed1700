/*
 * Formats the numbers and colors that the vector writers print.
 */
#include "output/FigureText.h"

#include <charconv>
#include <cstdio>

void AppendFigureNumber(std::string& text, double value) {
    char digits[64];
    char* end =
        std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, 3).ptr;
    // Fixed precision 3 always prints a dot, so stripping stops there: 2.500 gives 2.5 and 3.000
    // gives 3; -0.0004 ends as -0, written 0.
    while (end[-1] == '0') {
        --end;
    }
    if (end[-1] == '.') {
        --end;
    }
    const std::string_view number(digits, static_cast<std::size_t>(end - digits));
    text += number == "-0" ? "0" : number;
}

std::string HexColor(TColor color) {
    char text[8];
    // Low byte first: 0x0000FF gives ff0000.
    std::snprintf(text, sizeof text, "%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return text;
}
