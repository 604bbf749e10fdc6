#include "rtl/InOutError.h"

#include <cerrno>

namespace rtl {

EInOutError::EInOutError(int errorCode) : Exception(InOutErrorText(errorCode)), errorCode_(errorCode) {}

std::string InOutErrorText(int errorCode)
{
    switch (errorCode) {
    case 2: return "Datei nicht gefunden";
    case 3: return "Ungültiger Dateiname";
    case 4: return "Zu viele geöffnete Dateien";
    case 5: return "Dateizugriff verweigert";
    case 100: return "Versuch hinter dem Dateiende zu lesen";
    case 101: return "Zu wenig Speicherplatz";
    case 106: return "Ungültige numerische Eingabe";
    default: return "E/A-Fehler " + std::to_string(errorCode);
    }
}

#ifdef _WIN32
// GetLastError() codes are the run time's own codes already.
int InOutCodeFromSystemError(int systemError)
{
    return systemError;
}
#else
// ERROR_IO_DEVICE, Windows' code for the same fault.
constexpr int DeviceError = 1117;

int InOutCodeFromSystemError(int systemError)
{
    switch (systemError) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case EBADF: return 6;
    case ENOSPC:
    case EDQUOT: return 101;
    // errno's number for a device error is the run time's access-denied code; the
    // user is to read a device error, as Windows reports it.
    case EIO: return DeviceError;
    case EINVAL: return 131;  // what a seek to a negative position reports
    default: return systemError;
    }
}
#endif

std::string ExceptionReportText(const std::string& message)
{
    if (message.empty() || static_cast<unsigned char>(message.back()) <= 0x2E)
        return message;
    return message + '.';
}

}  // namespace rtl
