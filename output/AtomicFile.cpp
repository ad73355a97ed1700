#include "output/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/HeldSignals.h"

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
    throw FileWriteError(path, std::strerror(error));
}

// In pieces, so that a held signal stops a long write soon; false with
// errno set on a failure, EINTR once a signal will end the process.
bool WriteAll(int fd, std::string_view bytes, const HeldSignals* signals = nullptr) {
    constexpr std::size_t Piece = std::size_t{1} << 20;
    while (!bytes.empty()) {
        if (signals && signals->Ending()) {
            errno = EINTR;
            return false;
        }
        const ssize_t written = ::write(fd, bytes.data(), std::min(bytes.size(), Piece));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            errno = written < 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes `bytes` over the start of `file`, which `path` names, and closes
// it; a regular file is then cut to their length and synced. Opened without
// waiting for a reader, so that a pipe with none fails instead of hanging.
void WriteInto(const std::string& path, const std::string& file, std::string_view bytes,
               bool regular) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(path, errno);
    }
    const bool written =
        ::fcntl(fd, F_SETFL, 0) == 0 && WriteAll(fd, bytes) &&
        (!regular || (::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0));
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Fail(path, !written ? writeError : errno);
    }
}

// The folder part of `file`, with its slash; empty for a bare name.
std::string FolderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// The file that `path` names through any chain of symbolic links, as
// opening it would follow them; a dangling link names the file to create.
std::string FollowLinks(const std::string& path) {
    std::string file = path;
    for (int links = 0;; ++links) {
        struct stat status;
        if (::lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return file;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(file.c_str(), target, sizeof target);
        if (links == 40 || length < 0 || static_cast<std::size_t>(length) == sizeof target) {
            Fail(path, links == 40 ? ELOOP : length < 0 ? errno : ENAMETOOLONG);
        }
        const std::string named(target, static_cast<std::size_t>(length));
        file = named.front() == '/' ? named : FolderOf(file) + named;
    }
}

// Refused as cp refuses it: a file that this user may not write, or that
// nobody may, which binds root too, whom the permission bits do not.
bool IsReadOnly(const std::string& file, const struct stat& status) {
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES);
}

// A new file of a short name of its own beside the target, so that any
// name the folder takes can be written; removed unless renamed.
class TemporaryFile {
public:
    TemporaryFile(const std::string& path, const std::string& folder)
        : name_(folder + ".marovel-XXXXXX"), fd_(::mkstemp(name_.data())) {
        if (fd_ < 0) {
            Fail(path, errno);
        }
    }
    ~TemporaryFile() {
        Close();
        Remove();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Fd() const { return fd_; }
    bool Close() {
        const bool closed = fd_ < 0 || ::close(fd_) == 0;
        fd_ = -1;
        return closed;
    }
    bool RenameTo(const std::string& file) {
        const bool renamed = ::rename(name_.c_str(), file.c_str()) == 0;
        if (renamed) {
            name_.clear();
        }
        return renamed;
    }
    void Remove() {
        if (!name_.empty()) {
            ::unlink(name_.c_str());
            name_.clear();
        }
    }

private:
    std::string name_;
    int fd_;
};

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Whether the new file can take the target's place: only if it is the
// target's one name and the new file can have its owner and group.
bool CanReplace(int fd, const struct stat& target) {
    struct stat written;
    return target.st_nlink == 1 && ::fstat(fd, &written) == 0 &&
           ((written.st_uid == target.st_uid && written.st_gid == target.st_gid) ||
            ::fchown(fd, target.st_uid, target.st_gid) == 0);
}

} // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    struct stat target;
    const bool found = ::stat(path.c_str(), &target) == 0;
    if (found && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode)) {
        // A device or a pipe cannot be replaced, only written into: renaming
        // over it would put a file where the device was.
        WriteInto(path, path, bytes, false);
        return;
    }
    const bool existing = found && S_ISREG(target.st_mode); // a folder fails the rename
    const std::string file = FollowLinks(path);
    if (existing && IsReadOnly(file, target)) {
        Fail(path, EACCES);
    }
    // A signal from here on ends the process only once the temporary file
    // is gone: the signals' holder outlives it.
    const HeldSignals signals;
    TemporaryFile temporary(path, FolderOf(file));
    const bool replace = !existing || CanReplace(temporary.Fd(), target);
    // mkstemp makes the file private: it gets the old file's bits, or those
    // of any new file.
    const bool written =
        ::fchmod(temporary.Fd(), existing ? target.st_mode & 07777 : NewFileMode()) == 0 &&
        WriteAll(temporary.Fd(), bytes, &signals) && ::fsync(temporary.Fd()) == 0;
    const int writeError = errno;
    const bool closed = temporary.Close();
    if (!written || !closed) {
        Fail(path, !written ? writeError : errno);
    }
    if (signals.Ending()) {
        Fail(path, EINTR);
    }
    if (replace) {
        if (!temporary.RenameTo(file)) {
            Fail(path, errno);
        }
        return;
    }
    // Several names, or an owner that a new file could not have: the file
    // itself is written, as cp writes it, so that every name shows the new
    // figure and it keeps its owner. The whole figure was written beside it
    // first; removing that frees the room for this.
    temporary.Remove();
    WriteInto(path, file, bytes, true);
}
