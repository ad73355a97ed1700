// The fixture of the Qt-free tests: a fresh control-point table, a canvas
// the size of the drawing area with a recorder of its calls, the error
// messages shown; the ways to fill the table and the samples many tests draw.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "tests/support/CanvasRecorder.h"
#include "tests/support/PixelPicture.h"

// Puts the control-point table back to its start-up values.
void ResetControlPointTable();

// Stores the points in slots 1.. and sets PointCount to their number.
void SetPoints(std::initializer_list<TPoint> points);
void SetPoints(const std::vector<TPoint>& points);

// Stores pointAt(slot) in every slot, asked in slot order from 1 to the
// last, and puts the first `count` in use.
void FillTable(int count, const std::function<TPoint(int slot)>& pointAt);

// A point of its own for every slot: (slot, 2 slot).
TPoint SlotPoint(int slot);

// Seven points spread over the drawing area as a user clicks them.
inline const std::vector<TPoint> SevenPoints = {{100, 300}, {150, 100}, {250, 80}, {300, 200},
                                                {400, 100}, {500, 300}, {450, 380}};

// Three points whose curve passes (200, 200) at t = 1/2.
inline const std::vector<TPoint> Triangle = {{100, 100}, {200, 300}, {300, 100}};

// The corners of a square, clockwise on the screen from the top left.
inline const std::vector<TPoint> Square = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};

// The mark of a point in the black pen and in the red one, from (x - 2, y - 2).
inline const Picture BlackMark = {".##.", "#..#", "#..#", ".##."};
inline const Picture RedMark = {".RR.", "R..R", "R..R", ".RR."};

// Passes when the pen is black and the brush white, the colors the
// commands that reset the canvas leave.
::testing::AssertionResult PenBlackBrushWhite(const TCanvas& canvas);

// A fresh table, a white canvas the size of the drawing area at the design
// size with a recorder attached, and a recorder in place of the error
// message box.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TCanvas canvas{631, 435};
    CanvasRecorder recorder;
    std::vector<std::string> errors;
};
