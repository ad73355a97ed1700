#pragma once

#include <string>

// The run-time errors a handler can raise. Each one ends the handler that is
// running; the dispatcher shows its message (see ErrorReporting.h).
class Exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    virtual ~Exception() = default;
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// Floating-point errors, one class per kind the hardware reports.
class EMathError : public Exception {
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation.") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero.") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow.") {}
};

// A text that is not an integer, from StrToInt.
class EConvertError : public Exception {
    using Exception::Exception;
};
