// What GetLastError() numbers mean to the user and to the exception report.

#include "platform/FileError.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::FileError;
using platform::InOutCode;

// Windows' numbers are the run time's codes themselves.
TEST(FileErrorWindowsTest, EachNumberGivesItsReasonAndIsItsOwnRunTimeCode)
{
    const struct {
        // DWORD is unsigned, and the braces around InOutCode below reject a narrowing conversion
        // from a variable, hence the casts to int.
        DWORD number;
        std::string reason;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, "file not found"}, {ERROR_PATH_NOT_FOUND, "path not found"},
        {ERROR_ACCESS_DENIED, "access denied"},   {ERROR_SHARING_VIOLATION, "access denied"},
        {ERROR_LOCK_VIOLATION, "access denied"},  {ERROR_WRITE_PROTECT, "access denied"},
        {ERROR_DISK_FULL, "disk full"},           {ERROR_HANDLE_DISK_FULL, "disk full"},
        {ERROR_FILE_EXISTS, "file exists"},       {ERROR_ALREADY_EXISTS, "file exists"},
    };
    for (const auto& c : cases) {
        const FileError error = FileError::FromSystem(static_cast<int>(c.number));
        EXPECT_EQ(error.Reason(), c.reason) << c.number;
        // Shared words do not merge the codes: ERROR_LOCK_VIOLATION reads "access denied" like
        // number 5 but must keep its own 33.
        EXPECT_EQ(error.Code(), InOutCode{static_cast<int>(c.number)}) << c.number;
    }
    // Ties the named codes to Windows' numbers, 3 and 5, which the loop compares only as numbers.
    EXPECT_EQ(FileError::FromSystem(ERROR_PATH_NOT_FOUND).Code(), InOutCode::PathNotFound);
    EXPECT_EQ(FileError::FromSystem(ERROR_ACCESS_DENIED).Code(), InOutCode::AccessDenied);
}

TEST(FileErrorWindowsTest, OtherErrorsKeepTheSystemsWordingWithoutItsFullStop)
{
    // This number is not in the table above; its wording depends on the system's language, so only
    // the ending is checked.
    const FileError error = FileError::FromSystem(ERROR_NOT_READY);
    const std::string reason = error.Reason();
    // Calling back() on an empty string is undefined, so the test must stop here.
    ASSERT_FALSE(reason.empty());
    for (const char last : {'.', '\n', '\r'})
        EXPECT_NE(reason.back(), last) << reason;
    EXPECT_EQ(error.Code(), InOutCode{ERROR_NOT_READY});
}

}  // namespace
