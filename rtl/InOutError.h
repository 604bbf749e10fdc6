#pragma once
// The run time's exceptions as the user reads them in the exception report.

#include <stdexcept>
#include <string>

namespace rtl {

// Base of every exception that may reach the exception report; what() is the message shown.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// Input/output error with its run-time code (2 file not found, 3 path not found,
// 4 too many open files, 5 access denied, 6 invalid handle, 100 read past the end,
// 101 disk full, 106 invalid numeric input, 131 negative seek; any other code
// is shown as "E/A-Fehler <code>").
class EInOutError : public Exception {
public:
    explicit EInOutError(int errorCode);
    int ErrorCode() const noexcept { return errorCode_; }

private:
    int errorCode_;
};

// Raised by the file list for a name it cannot use: "Ungültiger Dateiname - <path>".
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// The fixed German text for an input/output error code.
std::string InOutErrorText(int errorCode);

// The run-time code for an operating-system error number (errno on POSIX,
// GetLastError() on Windows): ENOENT -> 2, ENOTDIR -> 3, EMFILE/ENFILE -> 4,
// EACCES/EPERM/EROFS/EISDIR -> 5, EBADF -> 6, ENOSPC/EDQUOT -> 101, EINVAL on seek -> 131, EIO -> 1117;
// others map to their own number.
int InOutCodeFromSystemError(int systemError);

// Text of the exception report: a full stop is appended when the message's last
// byte comes after '.' (0x2E) in byte order; empty stays empty.
std::string ExceptionReportText(const std::string& message);

}  // namespace rtl
