#include "rtl/FileServices.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "rtl/FileHandle.h"
#include "rtl/InOutError.h"
#include "rtl/Paths.h"

#ifdef _WIN32
#include <windows.h>

#include <atomic>
#include <memory>
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rtl {

namespace {

// The run-time code the user's messages are keyed on; an existing target is
// reported as 80 on every platform.
int RunTimeCode(int systemError)
{
#ifdef _WIN32
    const bool targetExists = systemError == ERROR_FILE_EXISTS || systemError == ERROR_ALREADY_EXISTS;
#else
    const bool targetExists = systemError == EEXIST;
#endif
    return targetExists ? 80 : InOutCodeFromSystemError(systemError);
}

#ifdef _WIN32
std::string Utf8(const wchar_t* wide, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

struct LocalFreer {
    void operator()(wchar_t* memory) const noexcept { LocalFree(memory); }
};

// The system's own wording, in the user's language; the wide call, because the
// narrow one answers in the ANSI code page rather than UTF-8.
std::string SystemWording(int systemError)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(systemError), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const std::unique_ptr<wchar_t, LocalFreer> owned(text);
    if (length == 0)
        return "error " + std::to_string(systemError);
    std::string wording = Utf8(text, static_cast<int>(length));
    while (!wording.empty() && (wording.back() == '\n' || wording.back() == '\r' || wording.back() == '.'))
        wording.pop_back();
    return wording;
}

std::string ReasonFor(int systemError)
{
    switch (systemError) {
    case ERROR_FILE_NOT_FOUND: return "file not found";
    case ERROR_PATH_NOT_FOUND: return "path not found";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "access denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "disk full";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return "file exists";
    default: return SystemWording(systemError);
    }
}
#else
std::string ReasonFor(int systemError)
{
    switch (systemError) {
    case ENOENT: return "file not found";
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
#endif

#ifdef _WIN32
constexpr const char* PathDelimiters = "\\/";
#else
constexpr const char* PathDelimiters = "/";
#endif

// Whether a copy may take the place of an existing file.
enum class Placement { NoReplace, Replace };

// The folder part of a path, for the temporary file and the folder flush.
std::string FolderOf(const std::string& path)
{
    const auto delim = path.find_last_of(PathDelimiters);
    if (delim == std::string::npos)
        return ".";
    return path.substr(0, delim == 0 ? 1 : delim);
}

std::string NameOf(const std::string& path)
{
    const auto delim = path.find_last_of(PathDelimiters);
    return delim == std::string::npos ? path : path.substr(delim + 1);
}

}  // namespace

FileResult FileResult::FromSystemError(int systemError)
{
    FileResult result;
    result.ok = false;
    result.code = RunTimeCode(systemError);
    result.reason = ReasonFor(systemError);
    return result;
}

#ifndef _WIN32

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
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(temporary.c_str(), target.c_str()) != 0)
        return false;
    ::unlink(temporary.c_str());
    return true;
}

FileResult CopyThroughTemporary(const std::string& source, const std::string& target, Placement placement)
{
    struct stat targetState {};
    if (placement == Placement::NoReplace && ::lstat(target.c_str(), &targetState) == 0)
        return FileResult::FromSystemError(EEXIST);

    // Non-blocking, so that a FIFO without a writer is refused at once instead of
    // holding the window until one comes.
    const FileHandle from(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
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

}  // namespace

bool FileExists(const std::string& path)
{
    struct stat state {};
    return ::stat(path.c_str(), &state) == 0 && S_ISREG(state.st_mode);
}

#else  // _WIN32

namespace {

std::wstring Wide(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

FileResult LastError()
{
    return FileResult::FromSystemError(static_cast<int>(GetLastError()));
}

// A name for a temporary file beside target that no other copy, in this process or
// another, uses at the same time.
std::string TemporaryName(const std::string& target)
{
    static std::atomic<unsigned> serial{0};
    return JoinPath(FolderOf(target), "." + NameOf(target) + "." + std::to_string(GetCurrentProcessId()) + "." +
                                          std::to_string(GetTickCount64()) + "." + std::to_string(++serial) + ".tmp");
}

// A temporary file beside the target that disappears unless it was put in place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) : path_(Wide(TemporaryName(target))) {}
    ~TemporaryFile()
    {
        if (!path_.empty()) {
            SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const wchar_t* Path() const noexcept { return path_.c_str(); }
    void PutInPlace() noexcept { path_.clear(); }

private:
    std::wstring path_;
};

// Copies the content with ordinary attributes (never the source's read-only flag) and
// flushes it to disk.
FileResult FillTemporary(const std::wstring& source, const TemporaryFile& temporary)
{
    if (!CopyFileExW(source.c_str(), temporary.Path(), nullptr, nullptr, nullptr, COPY_FILE_FAIL_IF_EXISTS))
        return LastError();
    if (!SetFileAttributesW(temporary.Path(), FILE_ATTRIBUTE_NORMAL))
        return LastError();
    const FileHandle file(CreateFileW(temporary.Path(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.IsOpen() || !FlushFileBuffers(file.Get()))
        return LastError();
    return FileResult::Success();
}

bool IsReadOnlyFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

FileResult CopyThroughTemporary(const std::string& source, const std::string& target, Placement placement)
{
    const std::wstring targetPath = Wide(target);
    if (placement == Placement::NoReplace && GetFileAttributesW(targetPath.c_str()) != INVALID_FILE_ATTRIBUTES)
        return FileResult::FromSystemError(ERROR_FILE_EXISTS);
    // A read-only target stays as it is, as Windows' own copy leaves it; asked here
    // because not every file system refuses the rename over it.
    if (placement == Placement::Replace && IsReadOnlyFile(targetPath))
        return FileResult::FromSystemError(ERROR_ACCESS_DENIED);

    TemporaryFile temporary(target);
    const FileResult filled = FillTemporary(Wide(source), temporary);
    if (!filled)
        return filled;
    const DWORD replace = placement == Placement::Replace ? MOVEFILE_REPLACE_EXISTING : 0;
    if (!MoveFileExW(temporary.Path(), targetPath.c_str(), replace | MOVEFILE_WRITE_THROUGH))
        return LastError();
    temporary.PutInPlace();
    return FileResult::Success();
}

}  // namespace

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}


#endif

FileResult CopyFileNoReplace(const std::string& source, const std::string& target)
{
    return CopyThroughTemporary(source, target, Placement::NoReplace);
}

FileResult CopyFileReplace(const std::string& source, const std::string& target)
{
    return CopyThroughTemporary(source, target, Placement::Replace);
}

}  // namespace rtl
