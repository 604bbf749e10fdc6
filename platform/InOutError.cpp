/*
 * Turns an input/output error code into the German message that the exception carries, with codes
 * outside the switch, such as InvalidHandle, reading "E/A-Fehler 6".
 */
#include "platform/InOutError.h"

namespace platform {

InOutError::InOutError(InOutCode errorCode) : Exception(InOutErrorText(errorCode)), errorCode_(errorCode) {}

std::string InOutErrorText(InOutCode errorCode)
{
    switch (errorCode) {
    case InOutCode::FileNotFound: return "Datei nicht gefunden";
    case InOutCode::PathNotFound: return "Ungültiger Dateiname";
    case InOutCode::TooManyOpenFiles: return "Zu viele geöffnete Dateien";
    case InOutCode::AccessDenied: return "Dateizugriff verweigert";
    case InOutCode::ReadPastEnd: return "Versuch hinter dem Dateiende zu lesen";
    default: return "E/A-Fehler " + std::to_string(static_cast<int>(errorCode));
    }
}

std::string ExceptionReportText(const std::string& message)
{
    // Compared unsigned, so that a UTF-8 byte above 0x7F is not taken for a negative number. A
    // closing '!' (0x21) stays as it is, '?' (0x3F) gets a full stop.
    if (message.empty() || static_cast<unsigned char>(message.back()) <= 0x2E)
        return message;
    return message + '.';
}

}  // namespace platform
