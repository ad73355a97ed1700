#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A file that could not be written; the message names it and the reason.
class FileWriteError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes `bytes` to a temporary file beside `path`, then renames it over
// `path`: a reader sees the old file or the whole new one, never a part, and
// a failed write leaves `path` as it was. Throws FileWriteError.
void WriteFileAtomically(const std::string& path, std::string_view bytes);
