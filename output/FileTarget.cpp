#include "output/FileTarget.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

#include "output/FileWrites.h"

namespace {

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
            FailToWrite(path, links == 40 ? ELOOP : length < 0 ? errno : ENAMETOOLONG);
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

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Copies the bytes from `begin` to `end` of `from` to the same places of
// `to`, or, for a device or a pipe, writes them one after the other; false
// with errno set on a failure.
bool Copy(int from, int to, off_t begin, off_t end, bool positioned) {
    static constexpr std::size_t Piece = 1 << 16;
    char piece[Piece];
    for (off_t at = begin; at < end;) {
        const std::size_t wanted = std::min(Piece, static_cast<std::size_t>(end - at));
        const ssize_t read = ::pread(from, piece, wanted, at);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            errno = read < 0 ? errno : EIO;
            return false;
        }
        const std::string_view bytes(piece, static_cast<std::size_t>(read));
        if (!WriteAll(to, bytes, nullptr, positioned ? std::optional<off_t>(at) : std::nullopt)) {
            return false;
        }
        at += read;
    }
    return true;
}

} // namespace

TemporaryFile::TemporaryFile(const std::string& path, const std::string& folder)
    : name_(folder + ".marovel-XXXXXX"), fd_(::mkstemp(name_.data())) {
    if (fd_ < 0) {
        FailToWrite(path, errno);
    }
}

TemporaryFile::TemporaryFile(const std::string& path, std::string name, bool create)
    : name_(std::move(name)),
      fd_(::open(name_.c_str(), create ? O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC : O_RDWR | O_CLOEXEC,
                 0600)) {
    if (fd_ < 0) {
        const int error = errno;
        name_.clear(); // not ours to remove
        FailToWrite(path, error);
    }
}

TemporaryFile::~TemporaryFile() {
    Close();
    if (!name_.empty()) {
        ::unlink(name_.c_str());
    }
}

bool TemporaryFile::Close() {
    const bool closed = fd_ < 0 || ::close(fd_) == 0;
    fd_ = -1;
    return closed;
}

bool TemporaryFile::RenameTo(const std::string& file) {
    const bool renamed = ::rename(name_.c_str(), file.c_str()) == 0;
    if (renamed) {
        name_.clear();
    }
    return renamed;
}

FileTarget::FileTarget(std::string path) : path_(std::move(path)) {
    const bool found = ::stat(path_.c_str(), &status_) == 0;
    folder_ = found && S_ISDIR(status_.st_mode); // it fails the rename
    device_ = found && !S_ISREG(status_.st_mode) && !folder_;
    existing_ = found && S_ISREG(status_.st_mode);
    if (device_) {
        return;
    }
    file_ = FollowLinks(path_);
    if (existing_ && IsReadOnly(file_, status_)) {
        FailToWrite(path_, EACCES);
    }
}

std::string FileTarget::Folder() const {
    return FolderOf(file_);
}

int FileTarget::OpenDevice() const {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || ::fcntl(fd, F_SETFL, 0) != 0) {
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        FailToWrite(path_, error);
    }
    return fd;
}

bool FileTarget::Adopt(int fd) const {
    struct stat written;
    if (::fstat(fd, &written) != 0) {
        FailToWrite(path_, errno);
    }
    // mkstemp makes the file private; fchown may clear set-id bits, so the
    // bits come after the owner.
    const bool owned = !existing_ ||
                       (written.st_uid == status_.st_uid && written.st_gid == status_.st_gid) ||
                       ::fchown(fd, status_.st_uid, status_.st_gid) == 0;
    if (::fchmod(fd, existing_ ? status_.st_mode & 07777 : NewFileMode()) != 0) {
        FailToWrite(path_, errno);
    }
    const std::string folder = Folder();
    struct stat there;
    const bool sameSystem = existing_
                                ? status_.st_dev == written.st_dev
                                : ::stat(folder.empty() ? "." : folder.c_str(), &there) == 0 &&
                                      there.st_dev == written.st_dev;
    return !device_ && owned && (!existing_ || status_.st_nlink == 1) && sameSystem;
}

void FileTarget::TakePlace(TemporaryFile& written, bool replace) const {
    if (!replace) {
        // Several names, or an owner that a new file could not have: the
        // file itself is written, as cp writes it, so that every name shows
        // the new figure and it keeps its owner.
        WriteInPlace(written.Fd());
        return;
    }
    if (!written.Close() || !written.RenameTo(file_)) {
        FailToWrite(path_, errno);
    }
}

void FileTarget::WriteInPlace(int from) const {
    struct stat source;
    if (::fstat(from, &source) != 0) {
        FailToWrite(path_, errno);
    }
    const off_t size = source.st_size;
    if (device_) {
        const int fd = OpenDevice();
        const bool copied = Copy(from, fd, 0, size, false);
        const int error = errno;
        if (::close(fd) != 0 || !copied) {
            FailToWrite(path_, !copied ? error : errno);
        }
        return;
    }
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, NewFileMode());
    if (fd < 0) {
        FailToWrite(path_, errno);
    }
    // What lies beyond the old end first: it is all that needs more room,
    // and where the disk has none the file is cut back to what it was.
    const off_t old = existing_ ? status_.st_size : 0;
    bool written = true;
    int error = 0;
    if (size > old && !Copy(from, fd, old, size, true)) {
        error = errno;
        written = false;
        [[maybe_unused]] const bool cutBack = ::ftruncate(fd, old) == 0;
    }
    if (written && !(Copy(from, fd, 0, std::min(old, size), true) && ::ftruncate(fd, size) == 0 &&
                     ::fsync(fd) == 0)) {
        error = errno;
        written = false;
    }
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        FailToWrite(path_, !written ? error : errno);
    }
}
