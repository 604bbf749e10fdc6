#include "platform/FileServices.h"

#include "platform/AtomicCopy.h"
#include "platform/FileForReading.h"
#include "platform/InOutError.h"

namespace platform {

bool SameFolder(const std::string& left, const std::string& right)
{
    if (left == right)
        return true;
    // A name that leads nowhere is the same folder as none.
    const std::optional<FileIdentity> first = IdentityOf(left);
    return first && first == IdentityOf(right);
}

std::optional<FileError> CopyFileNoReplace(const std::string& source, const std::string& target)
{
    return native::CopyThroughTemporary(source, target, native::Placement::NoReplace);
}

std::optional<FileError> CopyFileReplace(const std::string& source, const std::string& target)
{
    return native::CopyThroughTemporary(source, target, native::Placement::Replace);
}

MadeFile MakeFileReplace(const ContentMaker& make, const std::string& target)
{
    return native::MakeThroughTemporary(make, target);
}

std::string ReadFileTail(const std::string& fileName, std::size_t bytes)
{
    // An empty name would make the run time fall back on standard input, which a
    // windowed program does not have.
    if (fileName.empty())
        throw InOutError(InOutCode::InvalidHandle);

    const native::FileForReading file(fileName);
    const std::uint64_t size = file.RegularFileSize();
    if (size < bytes)
        throw InOutError(InOutCode::NegativeSeek);
    std::string tail(bytes, '\0');
    if (file.ReadAt(size - bytes, tail.data(), bytes) < bytes)
        throw InOutError(InOutCode::ReadPastEnd);
    return tail;
}

}  // namespace platform
