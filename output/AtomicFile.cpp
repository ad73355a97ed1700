/*
 * Writes a file in one of two ways. A device or pipe target is opened and written directly.
 * Otherwise signals are held and a temporary file is made beside the target. Write sends bytes to
 * whichever descriptor is open. Commit flushes the temporary file to disk and lets it take the
 * target's place, or just closes the device.
 */
#include "output/AtomicFile.h"

#include <cerrno>
#include <unistd.h>

#include "output/FileWrites.h"

AtomicFileWriter::AtomicFileWriter(const std::string& path) : target_(path) {
    if (target_.IsDevice()) {
        device_ = target_.OpenDevice();
        return;
    }
    signals_.emplace();
    temporary_.emplace(path, target_.Folder());
    replace_ = target_.Adopt(temporary_->Fd());
}

AtomicFileWriter::~AtomicFileWriter() {
    if (device_ >= 0) {
        ::close(device_);
    }
}

void AtomicFileWriter::Write(std::string_view bytes) {
    // After Commit, device_ is -1 and temporary_ is empty, so fd is -1.
    const int fd = device_ >= 0 ? device_ : temporary_ ? temporary_->Fd() : -1;
    if (fd < 0) {
        FailToWrite(Path(), EBADF); // after Commit()
    }
    const HeldSignals* const signals = signals_ ? &*signals_ : nullptr;
    if (!WriteAll(fd, bytes, signals)) {
        FailToWrite(Path(), errno, signals);
    }
}

void AtomicFileWriter::CheckSignals() const {
    if (signals_ && signals_->EndingSignal() != 0) {
        FailToWrite(Path(), EINTR, &*signals_);
    }
}

void AtomicFileWriter::Commit() {
    if (device_ >= 0) {
        const int fd = device_;
        // device_ is cleared before close, so the destructor never closes it a second time, even
        // when close fails and this throws.
        device_ = -1;
        if (::close(fd) != 0) {
            FailToWrite(Path(), errno);
        }
        return;
    }
    if (!temporary_) {
        FailToWrite(Path(), EBADF);
    }
    if (::fsync(temporary_->Fd()) != 0) {
        FailToWrite(Path(), errno);
    }
    CheckSignals();
    // Once begun, the new file takes the place whole, a signal or not.
    target_.TakePlace(*temporary_, replace_);
    temporary_.reset();
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFileWriter file(path);
    file.Write(bytes);
    file.Commit();
}
