#include "app/RasterLimit.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"

QSize LargestRaster() {
    QSize largest(TCanvas::DefaultSizeLimit, TCanvas::DefaultSizeLimit);
    for (const QScreen* screen : QGuiApplication::screens()) {
        largest = largest.expandedTo(screen->size() * screen->devicePixelRatio());
    }
    return largest;
}

QSize LargestWindow(QSize raster, qreal ratio, int panelWidth) {
    // Rounded down: the drawing area's device size, rounded from its logical
    // size times the ratio, then stays within the raster.
    const auto logical = [ratio](int device) {
        return static_cast<int>(std::floor(device / ratio));
    };
    return {logical(raster.width()) + panelWidth, logical(raster.height())};
}
