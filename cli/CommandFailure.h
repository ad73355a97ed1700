#pragma once

#include <stdexcept>
#include <string>

// The exit statuses of marovel-figure.
constexpr int Written = 0;    // the figure is written
constexpr int FileFailed = 1; // a file could not be read or written, or memory ran out
constexpr int Malformed = 2;  // the script, the command line or the output asked for is wrong

// A run that ends before the figure is written: the status to exit with and
// what to say, one line.
class CommandFailure : public std::runtime_error {
public:
    CommandFailure(int status, const std::string& message)
        : std::runtime_error(message), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

// What the exception being handled says, for a message: "out of memory"
// for std::bad_alloc. Call it only inside a catch block.
std::string CurrentErrorReason();
