#include "platform/InOutError.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <gtest/gtest.h>

namespace {

using platform::InOutCode;

// The numbers are what the user reads in "E/A-Fehler <number>": the names must
// keep them.
TEST(InOutErrorTest, CarriesCodeAndGermanText)
{
    const struct {
        InOutCode code;
        int number;
        const char* text;
    } cases[] = {
        {InOutCode::FileNotFound, 2, "Datei nicht gefunden"},
        {InOutCode::PathNotFound, 3, "Ungültiger Dateiname"},
        {InOutCode::TooManyOpenFiles, 4, "Zu viele geöffnete Dateien"},
        {InOutCode::AccessDenied, 5, "Dateizugriff verweigert"},
        {InOutCode::ReadPastEnd, 100, "Versuch hinter dem Dateiende zu lesen"},
        {InOutCode::DiskFull, 101, "Zu wenig Speicherplatz"},
        {InOutCode::InvalidNumericInput, 106, "Ungültige numerische Eingabe"},
        {InOutCode::InvalidHandle, 6, "E/A-Fehler 6"},
        {InOutCode{32}, 32, "E/A-Fehler 32"},
        {InOutCode::NegativeSeek, 131, "E/A-Fehler 131"},
        {InOutCode::DeviceError, 1117, "E/A-Fehler 1117"},
        {InOutCode{0}, 0, "E/A-Fehler 0"},
    };
    for (const auto& c : cases) {
        const platform::EInOutError error(c.code);
        EXPECT_EQ(static_cast<int>(error.ErrorCode()), c.number);
        EXPECT_STREQ(error.what(), c.text) << "code " << c.number;
        EXPECT_EQ(platform::InOutErrorText(c.code), c.text);
    }
}

TEST(InOutErrorTest, IsAnExceptionTheReportShows)
{
    try {
        throw platform::EInOutError(InOutCode::ReadPastEnd);
    } catch (const platform::Exception& e) {
        EXPECT_EQ(platform::ExceptionReportText(e.what()), "Versuch hinter dem Dateiende zu lesen.");
    }
}

TEST(InOutErrorTest, MapsErrnoToRunTimeCodes)
{
    const std::pair<int, InOutCode> cases[] = {
        {ENOENT, InOutCode::FileNotFound},
        {ENOTDIR, InOutCode::PathNotFound},
        {EMFILE, InOutCode::TooManyOpenFiles},
        {ENFILE, InOutCode::TooManyOpenFiles},
        {EACCES, InOutCode::AccessDenied},
        {EPERM, InOutCode::AccessDenied},
        {EROFS, InOutCode::AccessDenied},
        {EISDIR, InOutCode::AccessDenied},
        {EBADF, InOutCode::InvalidHandle},
        {ENOSPC, InOutCode::DiskFull},
        {EINVAL, InOutCode::NegativeSeek},
        {EIO, InOutCode::DeviceError},
        {EBUSY, InOutCode{EBUSY}},
#ifdef EDQUOT
        {EDQUOT, InOutCode::DiskFull},
#endif
    };
    for (const auto& [errorNumber, code] : cases)
        EXPECT_EQ(platform::InOutCodeFromErrno(errorNumber), code) << "errno " << errorNumber;
}

// The C++ library's errors come in errno numbers or in the system's own, by category:
// on Windows both meet in one file system call path, and ENOTDIR (20) is no Windows code.
TEST(InOutErrorTest, ErrorsOfTheCppLibraryAreReadByTheirCategory)
{
    const std::pair<std::error_code, InOutCode> cases[] = {
        {std::make_error_code(std::errc::not_a_directory), InOutCode::PathNotFound},
        {std::make_error_code(std::errc::no_such_file_or_directory), InOutCode::FileNotFound},
        {std::make_error_code(std::errc::permission_denied), InOutCode::AccessDenied},
#ifdef _WIN32
        {std::error_code(3, std::system_category()), InOutCode::PathNotFound},  // ERROR_PATH_NOT_FOUND
        {std::error_code(5, std::system_category()), InOutCode::AccessDenied},  // ERROR_ACCESS_DENIED
        {std::error_code(112, std::system_category()), InOutCode{112}},         // ERROR_DISK_FULL
#else
        {std::error_code(ENOTDIR, std::system_category()), InOutCode::PathNotFound},
        {std::error_code(ENOSPC, std::system_category()), InOutCode::DiskFull},
#endif
    };
    for (const auto& [error, code] : cases)
        EXPECT_EQ(platform::InOutCodeOf(error), code) << error.category().name() << " " << error.value();
}

#ifndef _WIN32
TEST(InOutErrorTest, SystemErrorsAreErrnoNumbersOnLinux)
{
    EXPECT_EQ(platform::InOutCodeFromSystemError(ENOTDIR), InOutCode::PathNotFound);
    EXPECT_EQ(platform::InOutCodeFromSystemError(EACCES), InOutCode::AccessDenied);
}

TEST(InOutErrorTest, ADeviceErrorIsNotReportedAsAccessDenied)
{
    const platform::EInOutError error(platform::InOutCodeFromSystemError(EIO));
    EXPECT_STREQ(error.what(), "E/A-Fehler 1117");
}
#endif

TEST(ExceptionReportTextTest, FullStopOnlyAfterCharactersAboveTheFullStop)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Zorvan3 not found !", "Zorvan3 not found !"},
        {"Done.", "Done."},
        {"trailing blank ", "trailing blank "},
        {"line\n", "line\n"},
        {"a-b-", "a-b-"},
        {"Wrong directory?", "Wrong directory?."},
        {"Datei nicht gefunden", "Datei nicht gefunden."},
        {"E/A-Fehler 32", "E/A-Fehler 32."},
        {"C:/", "C:/."},
        {"C:", "C:."},
        {"Tür zu: Grün", "Tür zu: Grün."},
        {"ü", "ü."},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(platform::ExceptionReportText(message), shown) << '"' << message << '"';
}

}  // namespace
