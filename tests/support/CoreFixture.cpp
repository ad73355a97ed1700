// The Qt-free fixture and its ways of filling the table.
#include "tests/support/CoreFixture.h"

#include "model/ControlPointTable.h"
#include "platform/ErrorReporting.h"

void ResetControlPointTable() {
    RestoreModel(StartUpModel());
}

void SetPoints(std::initializer_list<TPoint> points) {
    SetPoints(std::vector<TPoint>(points));
}

void SetPoints(const std::vector<TPoint>& points) {
    // Slot 0 is left alone. The pre-increment puts the first point in slot 1 and leaves PointCount
    // equal to the number of points.
    PointCount = 0;
    for (const TPoint& point : points) {
        ControlPoints[++PointCount] = point;
    }
}

void FillTable(int count, const std::function<TPoint(int slot)>& pointAt) {
    // Every slot up to MaxControlPoints is filled, even those past count, so unused slots hold
    // known values a test can detect.
    for (int slot = 1; slot <= MaxControlPoints; ++slot) {
        ControlPoints[slot] = pointAt(slot);
    }
    PointCount = count;
}

TPoint SlotPoint(int slot) {
    // Slot 3 gives (3, 6).
    return {slot, 2 * slot};
}

::testing::AssertionResult PenBlackBrushWhite(const TCanvas& canvas) {
    if (canvas.Pen.Color == clBlack && canvas.Brush.Color == clWhite) {
        return ::testing::AssertionSuccess();
    }
    // Colors are printed in hex so a wrong pen or brush reads plainly.
    return ::testing::AssertionFailure()
           << std::hex << "pen 0x" << canvas.Pen.Color << ", brush 0x" << canvas.Brush.Color;
}

void CoreFixture::SetUp() {
    ResetControlPointTable();
    // Messages are collected instead of shown; TearDown removes the handler again.
    SetErrorBox([this](const std::string& message) { errors.push_back(message); });
    canvas.SetListener(&recorder);
}

void CoreFixture::TearDown() {
    SetErrorBox(nullptr);
}
