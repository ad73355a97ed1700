#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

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

// Writes `bytes` to a temporary file of a short name of its own beside
// `path`, then renames it over `path`: a reader sees the old file or the
// whole new one, never a part, and a failed write, or SIGTERM, SIGINT or
// SIGHUP meanwhile, leaves `path` as it was and no temporary file (the
// signal then ends the process; one that the program handles reaches its
// handler once the write is done). What the user set is kept: a symbolic
// link is written through to the file it names (a dangling one creates
// that file), the new file gets the old one's permission bits, owner and
// group, and a read-only file is refused, even for root. A file with
// several names, or whose owner the new file cannot get, is written in
// place once the whole figure has been written beside it. A device or a
// pipe there (or a link to one) is written into instead, since it cannot
// be replaced: a link to /dev/full fails as a full disk does. Throws
// FileWriteError.
void WriteFileAtomically(const std::string& path, std::string_view bytes);
