#include "platform/InOutError.h"

#include <cerrno>

namespace platform {

EInOutError::EInOutError(InOutCode errorCode) : Exception(InOutErrorText(errorCode)), errorCode_(errorCode) {}

std::string InOutErrorText(InOutCode errorCode)
{
    switch (errorCode) {
    case InOutCode::FileNotFound: return "Datei nicht gefunden";
    case InOutCode::PathNotFound: return "Ungültiger Dateiname";
    case InOutCode::TooManyOpenFiles: return "Zu viele geöffnete Dateien";
    case InOutCode::AccessDenied: return "Dateizugriff verweigert";
    case InOutCode::ReadPastEnd: return "Versuch hinter dem Dateiende zu lesen";
    case InOutCode::DiskFull: return "Zu wenig Speicherplatz";
    case InOutCode::InvalidNumericInput: return "Ungültige numerische Eingabe";
    default: return "E/A-Fehler " + std::to_string(static_cast<int>(errorCode));
    }
}

InOutCode InOutCodeFromErrno(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT: return InOutCode::FileNotFound;
    case ENOTDIR: return InOutCode::PathNotFound;
    case EMFILE:
    case ENFILE: return InOutCode::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return InOutCode::AccessDenied;
    case EBADF: return InOutCode::InvalidHandle;
    case ENOSPC:
#ifdef EDQUOT  // not in Windows' C library
    case EDQUOT:
#endif
        return InOutCode::DiskFull;
    // errno's number for a device error is the run time's access-denied code; the
    // user is to read a device error, as Windows reports it.
    case EIO: return InOutCode::DeviceError;
    case EINVAL: return InOutCode::NegativeSeek;
    default: return InOutCode{errorNumber};
    }
}

InOutCode InOutCodeOf(const std::error_code& error)
{
    if (error.category() == std::generic_category())
        return InOutCodeFromErrno(error.value());
    return InOutCodeFromSystemError(error.value());
}

std::string ExceptionReportText(const std::string& message)
{
    if (message.empty() || static_cast<unsigned char>(message.back()) <= 0x2E)
        return message;
    return message + '.';
}

}  // namespace platform
