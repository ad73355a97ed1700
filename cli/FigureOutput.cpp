/*
 * Sends a finished figure where the output names it: a named file goes through
 * WriteFileAtomically, and "-" (StandardStream) is written straight to descriptor 1 with write()
 * until every byte is taken, then closed so that a late error still comes out. RequireOpenOutput
 * is called before the script is opened, and FigureOutputName gives the name the messages use.
 */
#include "cli/FigureOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/CommandFailure.h"
#include "cli/FigureOptions.h"
#include "output/AtomicFile.h"

namespace {

constexpr const char* StandardOutputName = "standard output";

void WriteToStandardOutput(std::string_view bytes) {
    const auto fail = [] { throw FileWriteError(StandardOutputName, std::strerror(errno)); };
    // A short write leaves the rest in bytes for the next round: for 10 bytes with 4 written, the
    // loop goes on with the last 6.
    while (!bytes.empty()) {
        const ssize_t count = write(STDOUT_FILENO, bytes.data(), bytes.size());
        // An interrupted write (EINTR) is tried again, since a count of -1 removes nothing below.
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

void RequireOpenOutput(const std::string& output) {
    // F_GETFD fails when descriptor 1 is not open, and its errno goes into the message.
    if (output == StandardStream && fcntl(STDOUT_FILENO, F_GETFD) == -1) {
        throw CommandFailure(FileFailed, std::string("cannot write ") + StandardOutputName + ": " +
                                             std::strerror(errno));
    }
}

std::string FigureOutputName(const std::string& output) {
    return output == StandardStream ? StandardOutputName : output;
}

void WriteFigure(const std::string& output, std::string_view bytes) {
    if (output == StandardStream) {
        WriteToStandardOutput(bytes);
    } else {
        WriteFileAtomically(output, bytes);
    }
}
