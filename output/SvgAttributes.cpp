/*
 * Formats SVG attribute values: numbers in to_chars' shortest form that reads back, and colors as
 * #rrggbb with red from TColor's lowest byte.
 */
#include "output/SvgAttributes.h"

#include <charconv>
#include <cstdio>

std::string SvgNumber(double value) {
    char text[32];
    const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    return std::string(text, end);
}

std::string SvgColor(TColor color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return text;
}
