#pragma once

#include <string>

#include "platform/Colors.h"

// Attribute values of an SVG picture.

// The shortest decimal that reads back as `value`.
std::string SvgNumber(double value);

// "#rrggbb".
std::string SvgColor(TColor color);
