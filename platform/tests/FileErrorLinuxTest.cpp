// What errno numbers mean to the user and to the exception report.

#include "platform/FileError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

using platform::FileError;
using platform::InOutCode;

// Reason and Code are checked apart because neither follows from the other: EROFS and EACCES share
// a code but not their words, while ENOSPC and EDQUOT share their words but keep separate codes.
TEST(FileErrorLinuxTest, EachErrnoGivesItsReasonAndItsRunTimeCode)
{
    const struct {
        int number;
        // A std::string rather than a pointer, since strerror may reuse its buffer: each row
        // copies its text before a later call can overwrite it.
        std::string reason;
        // An errno with no named code is expected back as its own number, as EBUSY is.
        InOutCode code;
    } cases[] = {
        {ENOENT, "file not found", InOutCode::FileNotFound},
        {ENOTDIR, "path not found", InOutCode::PathNotFound},
        {EACCES, "access denied", InOutCode::AccessDenied},
        {EPERM, "access denied", InOutCode::AccessDenied},
        {EROFS, "read-only file system", InOutCode::AccessDenied},
        {EISDIR, "access denied", InOutCode::AccessDenied},
        {ENOSPC, "disk full", InOutCode{ENOSPC}},
        {EDQUOT, "disk full", InOutCode{EDQUOT}},
        {EEXIST, "file exists", InOutCode{EEXIST}},
        {EMFILE, std::strerror(EMFILE), InOutCode::TooManyOpenFiles},
        {ENFILE, std::strerror(ENFILE), InOutCode::TooManyOpenFiles},
        {EBADF, std::strerror(EBADF), InOutCode::InvalidHandle},
        {EIO, std::strerror(EIO), InOutCode::DeviceError},
        {EINVAL, std::strerror(EINVAL), InOutCode::NegativeSeek},
        {EBUSY, std::strerror(EBUSY), InOutCode{EBUSY}},
    };
    for (const auto& c : cases) {
        const FileError error = FileError::FromSystem(c.number);
        EXPECT_EQ(error.Reason(), c.reason) << "errno " << c.number;
        EXPECT_EQ(error.Code(), c.code) << "errno " << c.number;
    }
}

// errno's number for a device error is the run time's code for access denied.
TEST(FileErrorLinuxTest, ADeviceErrorIsNotReportedAsAccessDenied)
{
    // EIO is 5 on Linux, so passing the number through unchanged would show 5 in the report
    // instead of 1117.
    const platform::InOutError error(FileError::FromSystem(EIO).Code());
    EXPECT_STREQ(error.what(), "E/A-Fehler 1117");
}

}  // namespace
