// The file services on Linux.

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "rtl/FileHandle.h"
#include "rtl/FileServices.h"
#include "rtl/InOutError.h"
#include "rtl/LinuxCopyWays.h"
#include "rtl/Paths.h"
#include "rtl/PlatformFiles.h"

namespace rtl {

InOutCode InOutCodeFromSystemError(int systemError)
{
    switch (systemError) {
    case ENOENT: return InOutCode::FileNotFound;
    case ENOTDIR: return InOutCode::PathNotFound;
    case EMFILE:
    case ENFILE: return InOutCode::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return InOutCode::AccessDenied;
    case EBADF: return InOutCode::InvalidHandle;
    case ENOSPC:
    case EDQUOT: return InOutCode::DiskFull;
    // errno's number for a device error is the run time's access-denied code; the
    // user is to read a device error, as Windows reports it.
    case EIO: return InOutCode::DeviceError;
    case EINVAL: return InOutCode::NegativeSeek;
    default: return InOutCode{systemError};
    }
}

namespace {

CopyWays copyWays;

}  // namespace

CopyWays CopyWaysInUse()
{
    return copyWays;
}

NarrowedCopyWays::NarrowedCopyWays(const CopyWays& ways) : previous_(copyWays)
{
    copyWays = ways;
}

NarrowedCopyWays::~NarrowedCopyWays()
{
    copyWays = previous_;
}

bool FileExists(const std::string& path)
{
    struct stat state {};
    return ::stat(path.c_str(), &state) == 0 && S_ISREG(state.st_mode);
}

namespace platform {

std::string ReasonFor(int systemError)
{
    switch (systemError) {
    case ENOENT: return NotFoundReason;
    case ENOTDIR: return "path not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return "access denied";
    case ENOSPC:
    case EDQUOT: return "disk full";
    case EEXIST: return "file exists";
    default: return std::strerror(systemError);
    }
}

namespace {

// Non-blocking, so that a FIFO without a writer opens at once instead of holding
// the window until one comes. -1 with errno set when it cannot be opened.
int OpenForReadingAtOnce(const std::string& path)
{
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

[[noreturn]] void RaiseSystemError(int systemError)
{
    throw EInOutError(InOutCodeFromSystemError(systemError));
}

// Linux says ENOENT for a missing file and for a missing folder on its way alike;
// the run time tells them apart. A socket, or a device without its driver, refuses
// the open itself; it is a special file like any other.
[[noreturn]] void RaiseOpenError(const std::string& fileName, int systemError)
{
    if (systemError == ENXIO || systemError == ENODEV)
        throw EInOutError(InOutCode::AccessDenied);
    if (systemError == ENOENT) {
        struct stat folder {};
        if (::stat(FolderOf(fileName).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
            throw EInOutError(InOutCode::PathNotFound);
    }
    RaiseSystemError(systemError);
}

}  // namespace

FileForReading::FileForReading(const std::string& fileName) : file_(OpenForReadingAtOnce(fileName))
{
    if (!file_.IsOpen())
        RaiseOpenError(fileName, errno);
}

std::uint64_t FileForReading::RegularFileSize() const
{
    struct stat status {};
    if (::fstat(file_.Get(), &status) != 0)
        RaiseSystemError(errno);
    if (!S_ISREG(status.st_mode))
        throw EInOutError(InOutCode::AccessDenied);
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t FileForReading::ReadAt(std::uint64_t position, char* buffer, std::size_t bytes) const
{
    ssize_t delivered = -1;
    do {
        delivered = ::pread(file_.Get(), buffer, bytes, static_cast<off_t>(position));
    } while (delivered < 0 && errno == EINTR);
    if (delivered < 0)
        RaiseSystemError(errno);
    return static_cast<std::size_t>(delivered);
}

namespace {

// A temporary file beside the target that disappears unless it was put in place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target)
        : path_(JoinPath(FolderOf(target), "." + NameOf(target) + ".XXXXXX.tmp")),
          file_(::mkostemps(path_.data(), 4, O_CLOEXEC))
    {
        if (!file_.IsOpen())
            path_.clear();
    }
    ~TemporaryFile()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Created() const noexcept { return !path_.empty(); }
    FileHandle& File() noexcept { return file_; }
    const std::string& Path() const noexcept { return path_; }
    void PutInPlace() noexcept { path_.clear(); }

private:
    std::string path_;
    FileHandle file_;
};

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// For filesystems that offer no in-kernel copy; carries on from both files' offsets.
bool CopyByReadWrite(int from, int to)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!WriteAll(to, buffer, static_cast<std::size_t>(got)))
            return false;
    }
}

// True for the errors that say "this filesystem cannot do it this way", as opposed
// to a real failure such as a full disk.
bool Unsupported(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTTY ||
           error == EPERM || error == EBADF;
}

// Shares the blocks where the filesystem can (copy on write), otherwise copies in
// the kernel, and only then through a buffer.
bool CopyContent(int from, int to, off_t size)
{
    if (!CopyWaysInUse().inKernel)
        return CopyByReadWrite(from, to);
    if (::ioctl(to, FICLONE, from) == 0)
        return true;
    off_t copied = 0;
    while (copied < size) {
        const ssize_t step = ::copy_file_range(from, nullptr, to, nullptr, static_cast<std::size_t>(size - copied), 0);
        if (step < 0) {
            if (errno == EINTR)
                continue;
            if (Unsupported(errno))
                break;
            return false;
        }
        if (step == 0)
            break;  // source shrank, or a filesystem that reports no data this way
        copied += step;
    }
    return CopyByReadWrite(from, to);
}

FileResult LastError()
{
    return FileResult::FromSystemError(errno);
}

// Flushes the folder's entry for a file that was just linked or renamed into it.
FileResult FlushFolder(const std::string& folder)
{
    const FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.IsOpen())
        return LastError();
    if (::fsync(dir.Get()) != 0 && errno != EINVAL)
        return LastError();
    return FileResult::Success();
}

// Puts the finished temporary file in place as target without ever replacing an
// existing file: an atomic no-replace rename, or a hard link where the filesystem
// has no such rename.
bool LinkInWithoutReplacing(const std::string& temporary, const std::string& target)
{
    if (CopyWaysInUse().renameNoReplace) {
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
    }
    if (::link(temporary.c_str(), target.c_str()) != 0)
        return false;
    ::unlink(temporary.c_str());
    return true;
}

}  // namespace

FileResult CopyThroughTemporary(const std::string& source, const std::string& target, Placement placement)
{
    struct stat targetState {};
    if (placement == Placement::NoReplace && ::lstat(target.c_str(), &targetState) == 0)
        return FileResult::FromSystemError(EEXIST);

    const FileHandle from(OpenForReadingAtOnce(source));
    if (!from.IsOpen())
        return LastError();
    struct stat sourceState {};
    if (::fstat(from.Get(), &sourceState) != 0)
        return LastError();
    if (!S_ISREG(sourceState.st_mode))
        return FileResult::FromSystemError(EISDIR);
    if (::fcntl(from.Get(), F_SETFL, ::fcntl(from.Get(), F_GETFL) & ~O_NONBLOCK) != 0)
        return LastError();

    TemporaryFile temporary(target);
    if (!temporary.Created())
        return LastError();
    FileHandle& to = temporary.File();
    if (::fchmod(to.Get(), 0644) != 0)
        return LastError();
    if (!CopyContent(from.Get(), to.Get(), sourceState.st_size))
        return LastError();
    if (::fsync(to.Get()) != 0)
        return LastError();
    if (!to.Close())
        return LastError();

    if (placement == Placement::NoReplace) {
        if (!LinkInWithoutReplacing(temporary.Path(), target))
            return LastError();
    } else if (::rename(temporary.Path().c_str(), target.c_str()) != 0) {
        return LastError();
    }
    temporary.PutInPlace();
    return FlushFolder(FolderOf(target));
}

}  // namespace platform

}  // namespace rtl
