#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A frame pattern that names no sequence of frames; the message says what
// is wrong and what is allowed.
class FramePatternError : public std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The names of numbered frames, as printf numbers them: one %d, or %0Nd
// for at least N digits with leading zeros (N from 1 to 10), in the file's
// name, and %% for a percent sign: "frames/f-%04d.png" names
// frames/f-0001.png, frames/f-0002.png ... The frames are PNG images, so
// the name ends in .png, in any case.
class FramePattern {
public:
    // Throws FramePatternError.
    explicit FramePattern(std::string_view pattern);

    // The file of frame `number`, from 1, and its name without the folder.
    std::string Name(std::int64_t number) const { return folder_ + FileName(number); }
    std::string FileName(std::int64_t number) const;
    // The frames' folder, with its slash, or empty for the current folder.
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::string before_; // the file's name before the number and after it
    std::string after_;
    int digits_ = 0;
};
