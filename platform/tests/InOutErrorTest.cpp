/*
 * Checks how a run-time error travels from its code to the words a user reads. An InOutError is
 * built from an InOutCode and has to give back the same number and a German text without a closing
 * full stop. ExceptionReportText then decides from the end of that text whether to add one.
 */
#include "platform/InOutError.h"

#include <utility>

#include <gtest/gtest.h>

namespace {

using platform::InOutCode;

// The numbers are what the user reads in "E/A-Fehler <number>": the names must
// keep them.
TEST(InOutErrorTest, CarriesCodeAndGermanText)
{
    // A code without a wording of its own falls back to "E/A-Fehler " and its number, whether it
    // is given by name (InvalidHandle, 6) or as a bare value (32).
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
        {InOutCode::InvalidHandle, 6, "E/A-Fehler 6"},
        {InOutCode{32}, 32, "E/A-Fehler 32"},
        {InOutCode::NegativeSeek, 131, "E/A-Fehler 131"},
        {InOutCode::DeviceError, 1117, "E/A-Fehler 1117"},
        {InOutCode{0}, 0, "E/A-Fehler 0"},
    };
    for (const auto& c : cases) {
        const platform::InOutError error(c.code);
        EXPECT_EQ(static_cast<int>(error.ErrorCode()), c.number);
        EXPECT_STREQ(error.what(), c.text) << "code " << c.number;
        EXPECT_EQ(platform::InOutErrorText(c.code), c.text);
    }
}

TEST(InOutErrorTest, IsAnExceptionTheReportShows)
{
    // The handler names the base class, so an InOutError that no longer derived from it would
    // escape and fail the test.
    try {
        throw platform::InOutError(InOutCode::ReadPastEnd);
    } catch (const platform::Exception& e) {
        EXPECT_EQ(platform::ExceptionReportText(e.what()), "Versuch hinter dem Dateiende zu lesen.");
    }
}

TEST(ExceptionReportTextTest, FullStopOnlyAfterCharactersAboveTheFullStop)
{
    // The last byte decides: '-' (45) lies below '.' (46) and gets no stop, while '/' (47) does.
    // In UTF-8 "ü" ends in 0xBC, which counts as above only when bytes are compared unsigned.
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
