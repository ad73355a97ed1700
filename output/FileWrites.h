#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

class HeldSignals;

// Throws FileWriteError naming `path` and the reason that errno `error`
// gives, or WriteStopped when `signals` hold one that ends the process.
[[noreturn]] void FailToWrite(const std::string& path, int error,
                              const HeldSignals* signals = nullptr);

// Writes all of `bytes` to `fd`, where it stands or at `offset` (leaving
// the file's position), in pieces so that a held signal stops a long write
// soon; false with errno set on a failure, EINTR once a signal will end the
// process.
bool WriteAll(int fd, std::string_view bytes, const HeldSignals* signals = nullptr,
              std::optional<off_t> offset = std::nullopt);
