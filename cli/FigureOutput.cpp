#include "cli/FigureOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "output/AtomicFile.h"
#include "output/FigureFormats.h"

namespace {

constexpr const char* StandardOutputName = "standard output";

void WriteToStandardOutput(std::string_view bytes) {
    const auto fail = [] { throw FileWriteError(StandardOutputName, std::strerror(errno)); };
    while (!bytes.empty()) {
        const ssize_t count = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) {
            fail();
        }
        bytes.remove_prefix(count < 0 ? 0 : static_cast<std::size_t>(count));
    }
    // Some file systems report a failed write only when the file is closed.
    if (close(STDOUT_FILENO) != 0) {
        fail();
    }
}

} // namespace

void WriteFigure(const FigureOptions& options, const TCanvas& raster, const DrawingRecord& record) {
    if (options.output == StandardStream) {
        WriteToStandardOutput(
            MakeFigure(StandardOutputName, *options.format, raster, record, options.settings));
    } else {
        SaveFigure(options.output, *options.format, raster, record, options.settings);
    }
}
