// Pixel pictures: a part of the canvas as text, compared row by row.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Canvas.h"

// One character a pixel, one string a row:
//   '.' white  '#' black  'R' red  'B' blue  'A' aqua  '?' any other color
using Picture = std::vector<std::string>;

char PixelChar(TColor color);

// A picture of width x height white pixels.
Picture WhitePicture(int width, int height);

// The picture of the canvas's pixels from (left, top), width x height.
Picture PictureOf(const TCanvas& canvas, int left, int top, int width, int height);

// Passes when the canvas shows `expected` with its top-left pixel at
// (left, top); on failure prints both pictures side by side.
::testing::AssertionResult ShowsPicture(const TCanvas& canvas, int left, int top,
                                        const Picture& expected);
