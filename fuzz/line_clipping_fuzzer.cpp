// MoveTo and LineTo on a small canvas with end points anywhere in the 32-bit
// range: the canvas must show exactly those pixels of the unclipped line that
// fall inside its raster, Polyline the same ones, and the pen must end on the
// end point.
//
// Input: width and height (a byte each, modulo 33), a flags byte, then two
// points a and b as four little-endian 32-bit integers; missing bytes read
// as 0. The line runs from a to b, or, with flag bit 0, from the mirror image
// of b in a (clamped to 32 bits) to b, so that long lines still pass through
// a chosen pixel.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzFailure.h"
#include "platform/Canvas.h"

namespace {

__extension__ typedef __int128 Wide; // k * m reaches 2^64

// Longest line whose every pixel is stepped through, inside the raster or not.
constexpr std::int64_t SteppedLineLimit = 4096;

class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::int32_t Int32() {
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            bits |= static_cast<std::uint32_t>(Byte()) << shift;
        }
        return static_cast<std::int32_t>(bits);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Which pixels of a width x height raster a figure covers, row by row.
struct Coverage {
    int width, height;
    std::vector<bool> covered;

    Coverage(int w, int h) : width(w), height(h), covered(static_cast<std::size_t>(w) * h) {}
    bool Contains(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    void Add(std::int64_t x, std::int64_t y) {
        if (Contains(x, y)) {
            covered[static_cast<std::size_t>(y * width + x)] = true;
        }
    }
    bool At(int x, int y) const { return covered[static_cast<std::size_t>(y) * width + x]; }
};

// The line from (x0, y0) to (x1, y1) as the pixel rule states it: the k-th
// pixel, k = 0 .. M-1, lies k steps along the major axis and round(k m / M)
// along the minor one, a half rounded away from the start.
struct Line {
    std::int64_t x0, y0, x1, y1;

    bool XMajor() const { return std::abs(x1 - x0) >= std::abs(y1 - y0); }
    std::int64_t MajorExtent() const { return XMajor() ? std::abs(x1 - x0) : std::abs(y1 - y0); }
    std::int64_t MinorExtent() const { return XMajor() ? std::abs(y1 - y0) : std::abs(x1 - x0); }

    // Adds the k-th pixel, given its minor offset.
    void Add(Coverage& coverage, std::int64_t k, std::int64_t offset) const {
        const std::int64_t sx = x1 < x0 ? -1 : 1;
        const std::int64_t sy = y1 < y0 ? -1 : 1;
        if (XMajor()) {
            coverage.Add(x0 + sx * k, y0 + sy * offset);
        } else {
            coverage.Add(x0 + sx * offset, y0 + sy * k);
        }
    }
};

// Every pixel of the line in turn, the minor offset stepped up whenever the
// exact position k m / M has got half a pixel or more beyond it.
Coverage SteppedLine(const Line& line, int width, int height) {
    Coverage coverage(width, height);
    const std::int64_t major = line.MajorExtent();
    const std::int64_t minor = line.MinorExtent();
    std::int64_t offset = 0;
    std::int64_t along = 0; // k * m
    for (std::int64_t k = 0; k < major; ++k, along += minor) {
        while (2 * (along - offset * major) >= major) {
            ++offset;
        }
        line.Add(coverage, k, offset);
    }
    return coverage;
}

// The pixel rule evaluated once per column (x major) or row (y major) of the
// raster, exactly in 128 bits, whatever the length of the line.
Coverage LineThroughRaster(const Line& line, int width, int height) {
    Coverage coverage(width, height);
    const std::int64_t major = line.MajorExtent();
    const std::int64_t minor = line.MinorExtent();
    const bool xMajor = line.XMajor();
    const std::int64_t majorStart = xMajor ? line.x0 : line.y0;
    const std::int64_t majorStep = (xMajor ? line.x1 < line.x0 : line.y1 < line.y0) ? -1 : 1;
    for (std::int64_t place = 0; place < (xMajor ? width : height); ++place) {
        const std::int64_t k = (place - majorStart) * majorStep;
        if (k < 0 || k >= major) {
            continue;
        }
        const Wide exact = static_cast<Wide>(k) * minor;
        const std::int64_t whole = static_cast<std::int64_t>(exact / major);
        const std::int64_t rest = static_cast<std::int64_t>(exact % major);
        line.Add(coverage, k, whole + (2 * rest >= major ? 1 : 0));
    }
    return coverage;
}

std::string Describe(const Line& line, int width, int height) {
    return "(" + std::to_string(line.x0) + ", " + std::to_string(line.y0) + ") to (" +
           std::to_string(line.x1) + ", " + std::to_string(line.y1) + ") on " +
           std::to_string(width) + " x " + std::to_string(height);
}

// '#' drawn as expected, 'm' missing, 'x' drawn though not on the line,
// '?' neither black nor white.
std::string Picture(const TCanvas& canvas, const Coverage& expected) {
    std::string picture;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const TColor color = canvas.Pixel(x, y);
            const bool wanted = expected.At(x, y);
            if (color == clBlack) {
                picture += wanted ? '#' : 'x';
            } else if (color == clWhite) {
                picture += wanted ? 'm' : '.';
            } else {
                picture += '?';
            }
        }
        picture += '\n';
    }
    return picture;
}

void ExpectPixels(const TCanvas& canvas, const Coverage& expected, const std::string& what) {
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (canvas.Pixel(x, y) != (expected.At(x, y) ? clBlack : clWhite)) {
                FuzzFailure(what + " differs from the line at (" + std::to_string(x) + ", " +
                            std::to_string(y) + "):\n" + Picture(canvas, expected));
            }
        }
    }
}

// The changed part of the raster lies inside it and holds every pixel drawn;
// a line that shows nowhere changes nothing.
void ExpectDirtyRegion(TCanvas& canvas, const Coverage& drawn, const std::string& what) {
    const std::vector<TRect> dirty = canvas.TakeDirtyRegion();
    bool anyDrawn = false;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            if (!drawn.At(x, y)) {
                continue;
            }
            anyDrawn = true;
            if (std::none_of(dirty.begin(), dirty.end(), [&](const TRect& r) {
                    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                })) {
                FuzzFailure(what + ": the changed part misses the pixel (" + std::to_string(x) +
                            ", " + std::to_string(y) + ")");
            }
        }
    }
    for (const TRect& r : dirty) {
        if (r.Left < 0 || r.Top < 0 || r.Right > drawn.width || r.Bottom > drawn.height) {
            FuzzFailure(what + ": the changed part reaches outside the raster");
        }
    }
    if (!anyDrawn && !dirty.empty()) {
        FuzzFailure(what + ": the changed part holds pixels the line did not draw");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputReader input(data, size);
    const int width = input.Byte() % 33;
    const int height = input.Byte() % 33;
    const bool throughA = (input.Byte() & 1) != 0;
    const std::int32_t ax = input.Int32(), ay = input.Int32();
    const std::int32_t bx = input.Int32(), by = input.Int32();
    const auto mirrored = [](std::int64_t centre, std::int64_t point) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(2 * centre - point, INT32_MIN, INT32_MAX));
    };
    const TPoint from = throughA ? TPoint{mirrored(ax, bx), mirrored(ay, by)} : TPoint{ax, ay};
    const TPoint to{bx, by};
    const Line line{from.X, from.Y, to.X, to.Y};
    const std::string what = "the line " + Describe(line, width, height);

    const Coverage expected = LineThroughRaster(line, width, height);
    if (line.MajorExtent() <= SteppedLineLimit &&
        SteppedLine(line, width, height).covered != expected.covered) {
        FuzzFailure(what + ": the stepped line and the line through the raster disagree");
    }

    TCanvas canvas(width, height);
    canvas.TakeDirtyRegion();
    canvas.MoveTo(from.X, from.Y);
    canvas.LineTo(to.X, to.Y);
    ExpectPixels(canvas, expected, what + " drawn with LineTo");
    ExpectDirtyRegion(canvas, expected, what + " drawn with LineTo");
    if (canvas.PenPos() != to) {
        FuzzFailure(what + ": LineTo leaves the pen elsewhere");
    }

    TCanvas polyline(width, height);
    const TPoint ends[] = {from, to};
    polyline.Polyline(ends, 1);
    ExpectPixels(polyline, expected, what + " drawn with Polyline");
    if (polyline.PenPos() != TPoint{}) {
        FuzzFailure(what + ": Polyline moves the pen");
    }
    return 0;
}
