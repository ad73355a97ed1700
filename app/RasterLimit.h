#pragma once

#include <QSize>

// The largest raster the drawing area keeps, in device pixels: in each
// direction the larger of the largest screen and the canvas's default
// limit. A window made larger still shows white beyond it.
QSize LargestRaster();

// The window size, in logical pixels at `ratio`, whose drawing area holds
// the largest raster and no more.
QSize LargestWindow(QSize raster, qreal ratio, int panelWidth);
