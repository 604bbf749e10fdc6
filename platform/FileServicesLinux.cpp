// The file services on Linux.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/FileError.h"
#include "platform/FileForReading.h"
#include "platform/FileServices.h"
#include "platform/InOutError.h"
#include "platform/OpenLinux.h"
#include "platform/Paths.h"

namespace platform {

bool FileExists(const std::string& path)
{
    struct stat state {};
    return ::stat(path.c_str(), &state) == 0 && S_ISREG(state.st_mode);
}

bool SameFileEntry(const std::string& first, const std::string& second)
{
    const auto resolved = [](const std::string& path) {
        const std::unique_ptr<char, decltype(&::free)> name(::realpath(path.c_str(), nullptr), &::free);
        return name ? std::string(name.get()) : std::string();
    };
    const std::string firstEntry = resolved(first);
    return !firstEntry.empty() && firstEntry == resolved(second);
}

bool SameFolder(const std::string& left, const std::string& right)
{
    if (left == right)
        return true;
    struct stat first {};
    struct stat second {};
    // A name that leads nowhere is the same folder as none.
    return ::stat(left.c_str(), &first) == 0 && ::stat(right.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

namespace native {

int OpenForReadingAtOnce(const std::string& path)
{
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool IsSpecialFileRefusal(int systemError)
{
    return systemError == ENXIO || systemError == ENODEV;
}

namespace {

[[noreturn]] void Raise(const FileError& error)
{
    throw EInOutError(error.Code());
}

// Linux says ENOENT for a missing file and for a missing folder on its way alike;
// the run time tells them apart.
FileError OpenError(const std::string& fileName, int systemError)
{
    if (IsSpecialFileRefusal(systemError))
        return FileError::Because(FileError::Named::NotRegularFile);
    if (systemError == ENOENT) {
        struct stat folder {};
        if (::stat(FolderOf(fileName).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
            return FileError::Because(FileError::Named::MissingFolder);
    }
    return FileError::FromSystem(systemError);
}

}  // namespace

FileForReading::FileForReading(const std::string& fileName) : file_(OpenForReadingAtOnce(fileName))
{
    if (!file_.IsOpen())
        Raise(OpenError(fileName, errno));
}

std::uint64_t FileForReading::RegularFileSize() const
{
    struct stat status {};
    if (::fstat(file_.Get(), &status) != 0)
        Raise(FileError::FromSystem(errno));
    if (!S_ISREG(status.st_mode))
        Raise(FileError::Because(FileError::Named::NotRegularFile));
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t FileForReading::ReadAt(std::uint64_t position, char* buffer, std::size_t bytes) const
{
    ssize_t delivered = -1;
    do {
        delivered = ::pread(file_.Get(), buffer, bytes, static_cast<off_t>(position));
    } while (delivered < 0 && errno == EINTR);
    if (delivered < 0)
        Raise(FileError::FromSystem(errno));
    return static_cast<std::size_t>(delivered);
}

}  // namespace native

}  // namespace platform
