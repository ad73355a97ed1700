#pragma once

#include <string>

#include "platform/Colors.h"

// The text of the vector figures that their writers share.

// A coordinate: to the thousandth of a pixel, far below what any zoom
// shows, without the zeros and the dot that end it.
void AppendFigureNumber(std::string& text, double value);

// A color as "rrggbb", in hexadecimal.
std::string HexColor(TColor color);
