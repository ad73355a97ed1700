#pragma once

#include <QImage>

#include "platform/Canvas.h"

// The canvas's raster seen as an image, without copying: valid until the
// canvas next draws or resizes. The raster's 0xFFRRGGBB pixels are exactly
// what an RGB32 image holds.
inline QImage RasterImage(const TCanvas& canvas) {
    return QImage(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(),
                  canvas.Width() * static_cast<qsizetype>(sizeof(RasterPixel)),
                  QImage::Format_RGB32);
}
