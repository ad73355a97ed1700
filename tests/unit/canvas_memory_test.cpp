// The memory a canvas holds on a huge window: no more than the raster at its
// size limit, never two rasters during a resize, and pages given back when
// it shrinks. Measured on the process itself, in a test binary of its own so
// that nothing else has raised its peak first.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/Canvas.h"
#include "tests/support/PixelPicture.h"

namespace {

constexpr std::size_t MiB = 1024 * 1024;
constexpr std::size_t LimitBytes =
    std::size_t{TCanvas::DefaultSizeLimit} * TCanvas::DefaultSizeLimit * sizeof(RasterPixel);
// AddressSanitizer reads the shadow of every byte it checks, an eighth of
// the raster; some kernels count those pages as held.
#ifdef __SANITIZE_ADDRESS__
constexpr std::size_t ShadowBytes = LimitBytes / 8;
#else
constexpr std::size_t ShadowBytes = 0;
#endif
// The test's own allocations, the page tables, the sanitizer's shadow.
constexpr std::size_t Slack = 16 * MiB + ShadowBytes;

// The most memory the process has held at once, so far.
std::size_t PeakBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

// The memory the process holds now.
std::size_t ResidentBytes() {
    std::size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST(CanvasMemory, StaysWithinOneRasterAtTheSizeLimit) {
    TCanvas canvas(631, 435);
    const std::size_t startPeak = PeakBytes();

    canvas.Resize(65535, 65535);
    EXPECT_EQ(canvas.Width(), TCanvas::DefaultSizeLimit);
    EXPECT_EQ(canvas.Height(), TCanvas::DefaultSizeLimit);
    const std::size_t limitPeak = PeakBytes();
    EXPECT_LE(limitPeak, startPeak + LimitBytes + Slack) << "more than one raster at the limit";

    // Each changes the layout of every row; holding the old raster beside
    // the new one would double the peak.
    canvas.Resize(TCanvas::DefaultSizeLimit - 1, TCanvas::DefaultSizeLimit);
    canvas.Resize(TCanvas::DefaultSizeLimit, TCanvas::DefaultSizeLimit - 1);
    canvas.Resize(TCanvas::DefaultSizeLimit, TCanvas::DefaultSizeLimit);
    EXPECT_LE(PeakBytes(), limitPeak + Slack) << "a resize held two rasters";

    const std::size_t residentAtLimit = ResidentBytes();
    canvas.Resize(631, 435);
    EXPECT_LE(ResidentBytes() + LimitBytes - Slack, residentAtLimit)
        << "the pages of the larger raster were kept";
}

TEST(CanvasMemory, DrawingPastTheLimitIsClipped) {
    TCanvas canvas(65535, 65535);
    const int last = TCanvas::DefaultSizeLimit - 1;
    canvas.Brush.Color = clBlack;
    canvas.FillRect(TRect{last, last, 65535, 65535});
    canvas.MoveTo(last - 1, last - 2);
    canvas.LineTo(65534, last - 2);
    canvas.Ellipse(last - 2, 60000, 60000, INT_MAX);
    canvas.Ellipse(last + 1, last + 1, last + 5, last + 5);
    EXPECT_TRUE(ShowsPicture(canvas, last - 2, last - 2, {".##", "...", "..#"}));
    EXPECT_EQ(canvas.Pixel(last + 1, last), clWhite);
}

} // namespace
