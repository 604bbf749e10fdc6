#pragma once
// The run time's exceptions as the user reads them in the exception report.

#include <stdexcept>
#include <string>

namespace platform {

// The run time's input/output error codes that the program raises. The set is open:
// a system error with no code of its own here is carried under its own number
// ("E/A-Fehler <number>"); FileError says which.
enum class InOutCode : int {
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidHandle = 6,
    ReadPastEnd = 100,
    NegativeSeek = 131,
    DeviceError = 1117,  // Windows' ERROR_IO_DEVICE
};

// Base of every exception that may reach the exception report; what() is the message shown.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// Input/output error with its run-time code.
class InOutError : public Exception {
public:
    explicit InOutError(InOutCode errorCode);
    InOutCode ErrorCode() const noexcept { return errorCode_; }

private:
    InOutCode errorCode_;
};

// Raised by the open dialog for a name it cannot use: "Ungültiger Dateiname - <path>".
class InvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// The fixed German text for an input/output error code; a code without a text of
// its own reads "E/A-Fehler <number>".
std::string InOutErrorText(InOutCode errorCode);

// Text of the exception report: a full stop is appended when the message's last
// byte comes after '.' (0x2E) in byte order; empty stays empty.
std::string ExceptionReportText(const std::string& message);

}  // namespace platform
