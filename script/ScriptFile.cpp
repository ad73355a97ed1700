#include "script/ScriptFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "script/ShownText.h"

namespace {

[[noreturn]] void CannotRead(const std::string& name, const std::string& reason) {
    throw ScriptReadError("cannot read " + name + ": " + reason);
}

// Room for `size` bytes of the script: memory that runs out is a script
// that cannot be read, said with its name.
void Resize(std::string& text, std::size_t size, const std::string& name) {
    try {
        text.resize(size);
    } catch (const std::bad_alloc&) {
        CannotRead(name, "out of memory");
    }
}

std::string TooLarge() {
    return "a script may hold at most " + std::to_string(ScriptFile::LargestScript >> 20) + " MB";
}

} // namespace

ScriptFile::ScriptFile(const std::string& path)
    : name_(path == StandardStream ? "standard input" : ShownText(path)),
      descriptor_(path == StandardStream ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC)),
      owned_(path != StandardStream) {
    if (descriptor_ < 0 || fstat(descriptor_, &status_) != 0) {
        const int error = errno;
        if (descriptor_ >= 0 && owned_) {
            close(descriptor_);
        }
        CannotRead(name_, std::strerror(error));
    }
}

ScriptFile::~ScriptFile() {
    if (owned_) {
        close(descriptor_);
    }
}

bool ScriptFile::IsOutput(const std::string& output) const {
    // A device or a pipe is written into, not replaced: the script is safe.
    if (!S_ISREG(status_.st_mode)) {
        return false;
    }
    struct stat target {};
    const int found =
        output == StandardStream ? fstat(STDOUT_FILENO, &target) : stat(output.c_str(), &target);
    return found == 0 && target.st_dev == status_.st_dev && target.st_ino == status_.st_ino;
}

std::string ScriptFile::Read() const {
    // A regular file says its size, which is then had in one piece; a pipe
    // or a device (which may never end, as /dev/zero) is read in growing
    // pieces, never past one byte over the limit.
    std::string text;
    if (S_ISREG(status_.st_mode)) {
        if (static_cast<std::size_t>(status_.st_size) > LargestScript) {
            CannotRead(name_, TooLarge());
        }
        Resize(text, static_cast<std::size_t>(status_.st_size) + 1, name_);
    }
    std::size_t size = 0;
    for (;;) {
        if (size == text.size()) {
            if (size > LargestScript) {
                CannotRead(name_, TooLarge());
            }
            Resize(text, std::min(std::max(2 * size, std::size_t{1} << 16), LargestScript + 1),
                   name_);
        }
        const ssize_t count = read(descriptor_, text.data() + size, text.size() - size);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            CannotRead(name_, std::strerror(errno));
        }
        if (count == 0) {
            break;
        }
        size += static_cast<std::size_t>(count);
    }
    text.resize(size);
    return text;
}
