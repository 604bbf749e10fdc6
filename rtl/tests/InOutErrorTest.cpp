/*
 * Checks the path from a system error number to the text a user reads: errno to run-time code,
 * code to German message, message to report text. The tables pair inputs with expected results,
 * including values that fall through to the defaults. The errno tests are left out on Windows,
 * where the mapping returns its argument unchanged.
 */
#include "rtl/InOutError.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace {

struct CodeText {
    int code;
    const char* text;
};

TEST(InOutErrorTest, CarriesCodeAndGermanText)
{
    // 6, 32, 131 and 0 have no text of their own and show the numbered fallback.
    const CodeText cases[] = {
        {2, "Datei nicht gefunden"},
        {3, "Ungültiger Dateiname"},
        {4, "Zu viele geöffnete Dateien"},
        {5, "Dateizugriff verweigert"},
        {100, "Versuch hinter dem Dateiende zu lesen"},
        {101, "Zu wenig Speicherplatz"},
        {106, "Ungültige numerische Eingabe"},
        {6, "E/A-Fehler 6"},
        {32, "E/A-Fehler 32"},
        {131, "E/A-Fehler 131"},
        {0, "E/A-Fehler 0"},
    };
    for (const auto& c : cases) {
        const rtl::EInOutError error(c.code);
        EXPECT_EQ(error.ErrorCode(), c.code);
        EXPECT_STREQ(error.what(), c.text) << "code " << c.code;
        EXPECT_EQ(rtl::InOutErrorText(c.code), c.text);
    }
}

TEST(InOutErrorTest, IsAnExceptionTheReportShows)
{
    try {
        // Caught by its base class, as a report handler would; the text ends in 'n' (0x6E), so a
        // full stop is added.
        throw rtl::EInOutError(100);
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(rtl::ExceptionReportText(e.what()), "Versuch hinter dem Dateiende zu lesen.");
    }
}

#ifndef _WIN32
TEST(InOutErrorTest, MapsErrnoToRunTimeCodes)
{
    // EBUSY has no case in the mapping and must come back as its own number.
    const std::pair<int, int> cases[] = {
        {ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {ENFILE, 4},
        {EACCES, 5}, {EPERM, 5},   {EROFS, 5},  {EISDIR, 5},
        {EBADF, 6},  {ENOSPC, 101}, {EDQUOT, 101}, {EINVAL, 131},
        {EIO, 1117}, {EBUSY, EBUSY},
    };
    for (const auto& [systemError, code] : cases)
        EXPECT_EQ(rtl::InOutCodeFromSystemError(systemError), code) << "errno " << systemError;
}

TEST(InOutErrorTest, ADeviceErrorIsNotReportedAsAccessDenied)
{
    const rtl::EInOutError error(rtl::InOutCodeFromSystemError(EIO));
    EXPECT_STREQ(error.what(), "E/A-Fehler 1117");
}
#endif

TEST(ExceptionReportTextTest, FullStopOnlyAfterCharactersAboveTheFullStop)
{
    // The last byte decides: '-' (0x2D) and '.' (0x2E) get no stop, '/' (0x2F) does. "ü" ends in
    // the UTF-8 byte 0xBC, which counts as above only when compared unsigned.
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
        EXPECT_EQ(rtl::ExceptionReportText(message), shown) << '"' << message << '"';
}

}  // namespace
