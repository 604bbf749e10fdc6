// What errno numbers mean to the user and to the exception report on Linux.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>

#include "platform/FileError.h"

namespace platform {

namespace {

// The run-time codes are Windows' error numbers, as the report has always shown
// them: an errno number that a raising call may meet reads as Windows' number for the
// same trouble. The others keep their own number; only the copies meet them, and
// copies never raise.
struct Meaning {
    int number;
    const char* reason;             // nullptr: the system's own wording
    std::optional<InOutCode> code;  // none: the number itself
};

constexpr Meaning Meanings[] = {
    {ENOENT, "file not found", InOutCode::FileNotFound},
    {ENOTDIR, "path not found", InOutCode::PathNotFound},
    {EACCES, "access denied", InOutCode::AccessDenied},
    {EPERM, "access denied", InOutCode::AccessDenied},
    {EROFS, "read-only file system", InOutCode::AccessDenied},
    {EISDIR, "access denied", InOutCode::AccessDenied},
    {ENOSPC, "disk full", std::nullopt},
    {EDQUOT, "disk full", std::nullopt},
    {EEXIST, "file exists", std::nullopt},
    {EMFILE, nullptr, InOutCode::TooManyOpenFiles},
    {ENFILE, nullptr, InOutCode::TooManyOpenFiles},
    {EBADF, nullptr, InOutCode::InvalidHandle},
    // Windows reports a device error under a number of its own; errno's number for
    // it would read as the code for access denied.
    {EIO, nullptr, InOutCode::DeviceError},
    // Linux's answer to a seek before a file's start, under Windows' number for it;
    // the tag read raises that code itself for a file shorter than its tag.
    {EINVAL, nullptr, InOutCode::NegativeSeek},
};

const Meaning* Find(int number) noexcept
{
    const auto found = std::find_if(std::begin(Meanings), std::end(Meanings),
                                    [number](const Meaning& meaning) { return meaning.number == number; });
    return found == std::end(Meanings) ? nullptr : found;
}

}  // namespace

FileError FileError::FileNotFound() noexcept
{
    return FromSystem(ENOENT);
}

std::string FileError::SystemReason() const
{
    const Meaning* const meaning = Find(number_);
    return meaning && meaning->reason ? meaning->reason : std::strerror(number_);
}

InOutCode FileError::SystemCode() const noexcept
{
    const Meaning* const meaning = Find(number_);
    return meaning && meaning->code ? *meaning->code : InOutCode{number_};
}

}  // namespace platform
