/*
 * Writes each frame as a PNG, and the concat list, into a mkdtemp folder inside the frames'
 * folder. Commit syncs that folder's filesystem, then places each file at its final name, the list
 * last. count_ counts the frame files created in the temporary folder, so RemoveTemporary unlinks
 * those and the list before removing the folder. RemoveTemporary runs from the constructor's
 * failure path, the destructor and Commit. A Frame must come before the Duration that times it.
 */
#include "output/NumberedFrames.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "output/AtomicFile.h"
#include "output/FileTarget.h"
#include "output/FileWrites.h"
#include "output/PngEncoder.h"

namespace {

// A name as the concat format quotes it: within single quotes, each single
// quote closed, escaped and opened again.
std::string Quoted(const std::string& name) {
    std::string quoted = "'";
    for (const char c : name) {
        // "a'b" becomes 'a'\''b'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Microseconds as seconds, without the zeros that end them.
std::string Seconds(std::int64_t microseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(microseconds / 1000000),
                  static_cast<long long>(microseconds % 1000000));
    std::string seconds = text;
    // 1500000 gives "1.500000", then "1.5"; 2000000 ends as "2" once the bare dot goes.
    seconds.erase(seconds.find_last_not_of('0') + 1);
    if (seconds.back() == '.') {
        seconds.pop_back();
    }
    return seconds;
}

// A read-only file or a folder where a file is to take its place at the end
// fails the sequence now, not after the whole script.
void CheckPlace(const std::string& path) {
    if (FileTarget(path).IsFolder()) {
        FailToWrite(path, EISDIR);
    }
}

} // namespace

NumberedFrames::NumberedFrames(const FramePattern& pattern)
    : pattern_(pattern), where_(pattern.Folder().empty() ? "." : pattern.Folder()) {
    CheckPlace(pattern.Folder() + ListName);
    std::string folder = pattern.Folder() + ".marovel-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        FailToWrite(where_, errno);
    }
    // Set only once mkdtemp has made the folder, so RemoveTemporary never removes a folder this
    // did not make.
    temporary_ = folder;
    try {
        list_ = ::open(Temporary(ListName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (list_ < 0) {
            FailToWrite(where_, errno);
        }
        WriteList("ffconcat version 1.0\n");
    } catch (...) {
        // A throwing constructor runs no destructor, so the folder is removed here.
        RemoveTemporary();
        throw;
    }
}

NumberedFrames::~NumberedFrames() {
    RemoveTemporary();
}

void NumberedFrames::Frame(const TCanvas& canvas, const RasterPixel*, const TRect&) {
    const std::int64_t number = count_ + 1;
    const std::string name = pattern_.Name(number);
    // Checked before encoding, so a folder at the frame's name fails the frame before any work is
    // done.
    CheckPlace(name);
    std::string png;
    try {
        png = EncodePng(canvas.Bits(), canvas.Width(), canvas.Height());
    } catch (const std::runtime_error& error) {
        throw FileWriteError(name, error.what());
    }
    // Inside the temporary folder the file goes by its name alone, without the frames' folder.
    const std::string file = Temporary(pattern_.FileName(number));
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        FailToWrite(name, errno);
    }
    count_ = number; // removed with the folder from here on
    const bool written = WriteAll(fd, png, &signals_);
    // errno is kept before close can change it, so a failed write's error is reported rather than
    // close's.
    const int error = errno;
    if (::close(fd) != 0 || !written) {
        FailToWrite(name, !written ? error : errno, &signals_);
    }
}

void NumberedFrames::Duration(std::int64_t units) {
    // Times the latest frame, so a Frame must come first; units are microseconds, as
    // UnitsPerSecond says.
    WriteList("file " + Quoted(pattern_.FileName(count_)) + "\nduration " + Seconds(units) + "\n");
}

void NumberedFrames::CheckSignals() const {
    if (signals_.EndingSignal() != 0) {
        FailToWrite(where_, EINTR, &signals_);
    }
}

void NumberedFrames::WriteList(const std::string& text) {
    if (!WriteAll(list_, text, &signals_)) {
        FailToWrite(pattern_.Folder() + ListName, errno, &signals_);
    }
}

void NumberedFrames::Commit() {
    WriteList("file " + Quoted(pattern_.FileName(count_)) + "\n");
    const int list = list_;
    // Cleared before closing, so RemoveTemporary does not close it again.
    list_ = -1;
    if (::close(list) != 0) {
        FailToWrite(pattern_.Folder() + ListName, errno);
    }
    // One sync for all the files, before any takes a place.
    const int folder = ::open(temporary_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = folder >= 0 && ::syncfs(folder) == 0;
    const int error = errno;
    if (folder >= 0) {
        ::close(folder);
    }
    if (!synced) {
        FailToWrite(where_, error);
    }
    // The last point at which a signal stops the run before anything at the final names changes.
    CheckSignals();
    // Once begun, every file takes its place, a signal or not.
    for (std::int64_t number = 1; number <= count_; ++number) {
        Place(pattern_.FileName(number));
    }
    Place(ListName);
    RemoveTemporary();
}

void NumberedFrames::Place(const std::string& name) const {
    const std::string path = pattern_.Folder() + name;
    TemporaryFile written(path, Temporary(name), false);
    const FileTarget target(path);
    target.TakePlace(written, target.Adopt(written.Fd()));
}

void NumberedFrames::RemoveTemporary() {
    if (list_ >= 0) {
        ::close(list_);
        list_ = -1;
    }
    if (temporary_.empty()) {
        return;
    }
    for (std::int64_t number = 1; number <= count_; ++number) {
        ::unlink(Temporary(pattern_.FileName(number)).c_str());
    }
    ::unlink(Temporary(ListName).c_str());
    ::rmdir(temporary_.c_str());
    temporary_.clear();
}
