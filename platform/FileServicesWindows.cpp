// The file services on Windows, through the wide (W) calls, so that every name
// reaches the system whole whatever the ANSI code page.

#include <windows.h>

#include <atomic>

#include "platform/FileError.h"
#include "platform/FileHandle.h"
#include "platform/FileServices.h"
#include "platform/InOutError.h"
#include "platform/Paths.h"
#include "platform/PlatformFiles.h"
#include "platform/WideText.h"

namespace platform {

using native::Wide;

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

// The name the system resolves path to, links and all; empty when it cannot.
std::wstring FinalPath(const std::string& path)
{
    const FileHandle file(CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsOpen())
        return {};
    std::wstring resolved(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file.Get(), resolved.data(), static_cast<DWORD>(resolved.size()),
                                                       FILE_NAME_NORMALIZED);
        if (length == 0)
            return {};
        const bool fitted = length < resolved.size();
        resolved.resize(length);
        if (fitted)
            return resolved;
    }
}

}  // namespace

bool SameFileEntry(const std::string& first, const std::string& second)
{
    const std::wstring firstEntry = FinalPath(first);
    return !firstEntry.empty() && firstEntry == FinalPath(second);
}

namespace native {

namespace {

FileError LastError()
{
    return FileError::FromSystem(static_cast<int>(GetLastError()));
}

[[noreturn]] void Raise(const FileError& error)
{
    throw EInOutError(error.Code());
}

HANDLE OpenForReading(const std::string& fileName)
{
    const HANDLE handle = CreateFileW(Wide(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        Raise(LastError());
    return handle;
}

}  // namespace

FileForReading::FileForReading(const std::string& fileName) : file_(OpenForReading(fileName)) {}

// Devices and pipes have no end to read from.
std::uint64_t FileForReading::RegularFileSize() const
{
    if (GetFileType(file_.Get()) != FILE_TYPE_DISK)
        Raise(FileError::Because(FileError::Named::NotRegularFile));
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file_.Get(), &size))
        Raise(LastError());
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
        Raise(LastError());
    return delivered;
}

namespace {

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
std::optional<FileError> FillTemporary(const std::wstring& source, const TemporaryFile& temporary)
{
    if (!CopyFileExW(source.c_str(), temporary.Path(), nullptr, nullptr, nullptr, COPY_FILE_FAIL_IF_EXISTS))
        return LastError();
    if (!SetFileAttributesW(temporary.Path(), FILE_ATTRIBUTE_NORMAL))
        return LastError();
    const FileHandle file(CreateFileW(temporary.Path(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.IsOpen() || !FlushFileBuffers(file.Get()))
        return LastError();
    return std::nullopt;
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

std::optional<FileError> CopyThroughTemporary(const std::string& source, const std::string& target, Placement placement)
{
    const std::wstring targetPath = Wide(target);
    const std::wstring sourcePath = Wide(source);
    if (IsFolder(targetPath) || IsFolder(sourcePath))
        return FileError::Because(FileError::Named::NotRegularFile);
    if (placement == Placement::NoReplace && GetFileAttributesW(targetPath.c_str()) != INVALID_FILE_ATTRIBUTES)
        return FileError::FromSystem(ERROR_FILE_EXISTS);
    // A read-only target stays as it is, as Windows' own copy leaves it; asked here
    // because not every file system refuses the rename over it.
    if (placement == Placement::Replace && IsReadOnlyFile(targetPath))
        return FileError::FromSystem(ERROR_ACCESS_DENIED);

    TemporaryFile temporary(target);
    if (const std::optional<FileError> unfilled = FillTemporary(sourcePath, temporary))
        return unfilled;
    const DWORD replace = placement == Placement::Replace ? MOVEFILE_REPLACE_EXISTING : 0;
    if (!MoveFileExW(temporary.Path(), targetPath.c_str(), replace | MOVEFILE_WRITE_THROUGH))
        return LastError();
    temporary.PutInPlace();
    return std::nullopt;
}

}  // namespace native

}  // namespace platform
