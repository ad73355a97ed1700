#pragma once

#include <string>
#include <sys/stat.h>

// A new file that stands in for a figure file until it is whole: removed,
// with its descriptor closed, unless renamed.
class TemporaryFile {
public:
    // A file of a short name of its own in `folder` (with its slash, or
    // empty for the current folder), so that any name the folder takes can
    // be written; `path` names the figure file in messages.
    TemporaryFile(const std::string& path, const std::string& folder);
    // The file `name` itself, new (`create`) or already there.
    TemporaryFile(const std::string& path, std::string name, bool create);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Fd() const { return fd_; }
    bool Close();
    bool RenameTo(const std::string& file);

private:
    std::string name_; // empty once renamed
    int fd_;
};

// What the name a figure file is written to leads to, and how a new file,
// written whole beside it, takes its place keeping what the user set: the
// rules that AtomicFile.h states.
class FileTarget {
public:
    // Looks at what is at `path` now. Throws FileWriteError for a loop of
    // links or a read-only file.
    explicit FileTarget(std::string path);

    const std::string& Path() const { return path_; }
    // A device or a pipe, which cannot be replaced, only written into.
    bool IsDevice() const { return device_; }
    // A folder, which no file replaces.
    bool IsFolder() const { return folder_; }
    // The folder of the file the name leads to, with its slash, or empty
    // for the current folder: a new file written there can be renamed over
    // it.
    std::string Folder() const;
    // Opens the device or pipe to be written into, without waiting for a
    // reader, so that a pipe with none fails instead of hanging.
    int OpenDevice() const;

    // Gives the new file at `fd` the old file's permission bits, or a new
    // file's, and the old file's owner and group where it can: whether it
    // may then replace the target, as the target's one name, with its owner
    // and group, on the same file system.
    bool Adopt(int fd) const;
    // Puts the new file, written whole and synced, in the target's place:
    // renames it over the target where Adopt allowed that, else writes the
    // target in place with what it holds (the temporary file is then left
    // to be removed). Throws FileWriteError.
    void TakePlace(TemporaryFile& written, bool replace) const;

private:
    void WriteInPlace(int from) const;

    std::string path_;
    std::string file_; // through any links
    struct stat status_ = {};
    bool device_ = false;
    bool folder_ = false;
    bool existing_ = false; // a regular file is there
};
