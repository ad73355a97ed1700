#pragma once

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "output/FileTarget.h"
#include "output/HeldSignals.h"

// A file that could not be written; the message names it and the reason.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const std::string& path, const std::string& reason)
        : std::runtime_error(path + ": " + reason), path_(path), reason_(reason) {}
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// A write given up because a held signal is about to end the process: the
// command tells of the signal, not of a failed write.
class WriteStopped : public FileWriteError {
public:
    WriteStopped(const std::string& path, int signal)
        : FileWriteError(path, std::strerror(EINTR)), signal_(signal) {}
    int Signal() const { return signal_; }

private:
    int signal_;
};

// A figure file written in pieces as they come, to a temporary file of a
// short name of its own beside `path`, then renamed over `path` by
// Commit(): a reader sees the old file or the whole new one, never a part,
// and a failed write, an object destroyed without Commit(), or SIGTERM,
// SIGINT or SIGHUP meanwhile, leaves `path` as it was and no temporary
// file. While the object lives those signals are held: Write() and Commit()
// then fail, and the signal ends the process once the object is gone; one
// that the program handles reaches its handler then. So one at a time in
// the process, and none while a NumberedFrames lives.
//
// What the user set is kept: a symbolic link is written through to the
// file it names (a dangling one creates that file), the new file gets the
// old one's permission bits, owner and group, and a read-only file is
// refused, even for root. A file with several names, or whose owner the new
// file cannot get, is written in place once the whole figure has been
// written beside it; what grows past its old end goes first, so that a
// disk too full for it leaves the file as it was. A device or a pipe there
// (or a link to one) is written into as the pieces come, since it cannot be
// replaced: a link to /dev/full fails as a full disk does.
//
// Every failure throws FileWriteError; one for a held signal, WriteStopped.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    const std::string& Path() const { return target_.Path(); }
    void Write(std::string_view bytes);
    // Throws when a signal that ends the process has arrived.
    void CheckSignals() const;
    // The whole file written: it takes the place of the old one.
    void Commit();

private:
    FileTarget target_;
    int device_ = -1;
    // The signals' holder outlives the temporary file: a signal ends the
    // process only once that is gone.
    std::optional<HeldSignals> signals_;
    std::optional<TemporaryFile> temporary_;
    bool replace_ = true;
};

// Writes `bytes` whole to `path` as an AtomicFileWriter does.
void WriteFileAtomically(const std::string& path, std::string_view bytes);
