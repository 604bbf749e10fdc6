// The file services on Windows, through the wide (W) calls, so that every name
// reaches the system whole whatever the ANSI code page.

#include <windows.h>

#include <atomic>
#include <memory>

#include "platform/FileHandle.h"
#include "platform/FileServices.h"
#include "platform/InOutError.h"
#include "platform/Paths.h"
#include "platform/PlatformFiles.h"

namespace platform {

// GetLastError() codes are the run time's own codes already.
InOutCode InOutCodeFromSystemError(int systemError)
{
    return InOutCode{systemError};
}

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

}  // namespace

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    // Opened without access to the content, so that a file open elsewhere, or one the
    // user may not read, still tells what it is.
    const FileHandle file(CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.IsOpen() || !GetFileInformationByHandle(file.Get(), &information))
        return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

// Other reparse points (a junction, a file of a cloud drive) are no link to a file.
bool IsSymbolicLink(const std::string& path)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(Wide(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && found.dwReserved0 == IO_REPARSE_TAG_SYMLINK;
}

namespace native {

std::string ReasonFor(int systemError)
{
    switch (systemError) {
    case ERROR_FILE_NOT_FOUND: return NotFoundReason;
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

namespace {

[[noreturn]] void RaiseLastError()
{
    throw EInOutError(InOutCodeFromSystemError(static_cast<int>(GetLastError())));
}

HANDLE OpenForReading(const std::string& fileName)
{
    const HANDLE handle = CreateFileW(Wide(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        RaiseLastError();
    return handle;
}

}  // namespace

FileForReading::FileForReading(const std::string& fileName) : file_(OpenForReading(fileName)) {}

// Devices and pipes have no end to read from.
std::uint64_t FileForReading::RegularFileSize() const
{
    if (GetFileType(file_.Get()) != FILE_TYPE_DISK)
        throw EInOutError(InOutCode::AccessDenied);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file_.Get(), &size))
        RaiseLastError();
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::size_t FileForReading::ReadAt(std::uint64_t position, char* buffer, std::size_t bytes) const
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD delivered = 0;
    if (!ReadFile(file_.Get(), buffer, static_cast<DWORD>(bytes), &delivered, &at) &&
        GetLastError() != ERROR_HANDLE_EOF)
        RaiseLastError();
    return delivered;
}

namespace {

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

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReadOnlyFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

FileResult CopyThroughTemporary(const std::string& source, const std::string& target, Placement placement)
{
    const std::wstring targetPath = Wide(target);
    const std::wstring sourcePath = Wide(source);
    if (IsFolder(targetPath) || IsFolder(sourcePath))
        return Failure(NotRegularReason);
    if (placement == Placement::NoReplace && GetFileAttributesW(targetPath.c_str()) != INVALID_FILE_ATTRIBUTES)
        return FileResult::FromSystemError(ERROR_FILE_EXISTS);
    // A read-only target stays as it is, as Windows' own copy leaves it; asked here
    // because not every file system refuses the rename over it.
    if (placement == Placement::Replace && IsReadOnlyFile(targetPath))
        return FileResult::FromSystemError(ERROR_ACCESS_DENIED);

    TemporaryFile temporary(target);
    const FileResult filled = FillTemporary(sourcePath, temporary);
    if (!filled)
        return filled;
    const DWORD replace = placement == Placement::Replace ? MOVEFILE_REPLACE_EXISTING : 0;
    if (!MoveFileExW(temporary.Path(), targetPath.c_str(), replace | MOVEFILE_WRITE_THROUGH))
        return LastError();
    temporary.PutInPlace();
    return FileResult::Success();
}

}  // namespace native

}  // namespace platform
