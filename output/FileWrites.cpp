/*
 * Reports write failures as exceptions and writes a whole buffer to a descriptor, stopping early
 * once a process-ending signal is held.
 */
#include "output/FileWrites.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "output/AtomicFile.h"
#include "output/HeldSignals.h"

void FailToWrite(const std::string& path, int error, const HeldSignals* signals) {
    // A held ending signal outranks the error code, so the stop is thrown as WriteStopped rather
    // than as the errno text.
    if (const int signal = signals ? signals->EndingSignal() : 0) {
        throw WriteStopped(path, signal);
    }
    throw FileWriteError(path, std::strerror(error));
}

bool WriteAll(int fd, std::string_view bytes, const HeldSignals* signals,
              std::optional<off_t> offset) {
    constexpr std::size_t Piece = std::size_t{1} << 20;
    while (!bytes.empty()) {
        if (signals && signals->EndingSignal() != 0) {
            errno = EINTR;
            return false;
        }
        const std::size_t piece = std::min(bytes.size(), Piece);
        const ssize_t written =
            offset ? ::pwrite(fd, bytes.data(), piece, *offset) : ::write(fd, bytes.data(), piece);
        // An interrupted write retries the same piece; one that writes nothing counts as EIO, so
        // the loop cannot spin.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            errno = written < 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        if (offset) {
            *offset += written;
        }
    }
    return true;
}
