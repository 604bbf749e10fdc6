// The file services on Linux.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileError.h"
#include "platform/FileForReading.h"
#include "platform/FileHandle.h"
#include "platform/FileServices.h"
#include "platform/InOutError.h"
#include "platform/OpenLinux.h"
#include "platform/Paths.h"

namespace platform {

// The name's links are followed, so a link to a regular file counts as one. A lookup that fails
// for whatever reason, a folder that may not be searched included, gives false.
bool FileExists(const std::string& path)
{
    struct stat state {};
    return ::stat(path.c_str(), &state) == 0 && S_ISREG(state.st_mode);
}

std::optional<FileError> ReadError(const std::string& path)
{
    const int descriptor = native::OpenForReadingAtOnce(path);
    // Saved at once, before a later call can overwrite errno; the value means something only when
    // the open failed.
    const int openError = errno;
    const FileHandle file(descriptor);
    if (!file.IsOpen()) {
        return native::IsSpecialFileRefusal(openError) ? FileError::Because(FileError::Named::NotRegularFile)
                                                       : FileError::FromSystem(openError);
    }
    struct stat state {};
    if (::fstat(file.Get(), &state) != 0)
        return FileError::FromSystem(errno);
    // Linux opens a folder for reading without complaint, and a FIFO too under O_NONBLOCK, so a
    // successful open does not yet prove a regular file.
    if (!S_ISREG(state.st_mode))
        return FileError::Because(FileError::Named::NotRegularFile);
    return std::nullopt;
}

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat state {};
    if (::stat(path.c_str(), &state) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(state.st_dev), static_cast<std::uint64_t>(state.st_ino)};
}

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat state {};
    if (::stat(path.c_str(), &state) != 0)
        return std::nullopt;
    return native::StampFrom(state);
}

bool IsSymbolicLink(const std::string& path)
{
    struct stat state {};
    // lstat looks at the entry itself; stat would follow the link and never report S_ISLNK.
    return ::lstat(path.c_str(), &state) == 0 && S_ISLNK(state.st_mode);
}

namespace native {

FileStamp StampFrom(const struct stat& state)
{
    // The seconds are widened to 64 bits before they are multiplied: 2 s and 5 ns give 2000000005.
    const std::int64_t nanoseconds = std::int64_t{state.st_mtim.tv_sec} * 1'000'000'000 + state.st_mtim.tv_nsec;
    return {{static_cast<std::uint64_t>(state.st_dev), static_cast<std::uint64_t>(state.st_ino)},
            static_cast<std::uint64_t>(state.st_size),
            nanoseconds};
}

int OpenForReadingAtOnce(const std::string& path)
{
    int descriptor = -1;
    do {
        // Without O_NONBLOCK, opening a FIFO that has no writer would wait until one comes.
        // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool IsSpecialFileRefusal(int systemError)
{
    // open answers ENXIO for a socket, and ENXIO or ENODEV for a device node with no device behind
    // it.
    return systemError == ENXIO || systemError == ENODEV;
}

namespace {

[[noreturn]] void Raise(const FileError& error)
{
    throw InOutError(error.Code());
}

// Linux says ENOENT for a missing file and for a missing folder on its way alike;
// the run time tells them apart.
FileError OpenError(const std::string& fileName, int systemError)
{
    if (IsSpecialFileRefusal(systemError))
        return FileError::Because(FileError::Named::NotRegularFile);
    // For "a/b.txt" with no folder a, the stat fails and the result is MissingFolder, raised as
    // PathNotFound; where a exists, ENOENT stands and becomes FileNotFound. The stat may change
    // errno, which is why the number comes in as a parameter.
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
    // errno is still the open's own here, since the FileHandle constructor only stores the
    // descriptor.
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
        // The position goes with the call, so no seek is needed: the last 128 bytes of a 1000-byte
        // file are read from 872. A signal that interrupts before any byte arrives only repeats
        // the call.
        delivered = ::pread(file_.Get(), buffer, bytes, static_cast<off_t>(position));
    } while (delivered < 0 && errno == EINTR);
    if (delivered < 0)
        Raise(FileError::FromSystem(errno));
    return static_cast<std::size_t>(delivered);
}

}  // namespace native

}  // namespace platform
