// The file services on Windows, through the wide (W) calls, so that every name
// reaches the system whole whatever the ANSI code page.

#include <windows.h>

#include <optional>

#include "platform/FileError.h"
#include "platform/FileForReading.h"
#include "platform/FileHandle.h"
#include "platform/FileServices.h"
#include "platform/InOutError.h"
#include "platform/StampWindows.h"
#include "platform/WideText.h"

namespace platform {

using native::Wide;

bool FileExists(const std::string& path)
{
    // Only the attributes are asked for, so the file is not opened and a lock on its content does
    // not matter.
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Devices and pipes open like files and are none.
std::optional<FileError> ReadError(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it must be ruled out
    // first; otherwise a missing file would be called not a regular file. Folders are caught here
    // because CreateFileW without backup semantics refuses them with a plain access denied.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return FileError::Because(FileError::Named::NotRegularFile);
    // Other readers and writers may keep the file open. One that does not share reading makes this
    // fail with a sharing violation, whose reason is "access denied".
    const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD openError = GetLastError();
    const FileHandle file(handle);
    if (!file.IsOpen())
        return FileError::FromSystem(static_cast<int>(openError));
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        return FileError::Because(FileError::Named::NotRegularFile);
    return std::nullopt;
}

// FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder; without it SameFolder could
// not compare two different names of one folder.
std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    // Opened without access to the content, so that a file open elsewhere, or one the
    // user may not read, still tells what it is.
    const FileHandle file(CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.IsOpen() || !GetFileInformationByHandle(file.Get(), &information))
        return std::nullopt;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 2 give 0x100000002.
    return FileIdentity{information.dwVolumeSerialNumber,
                        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

std::optional<FileStamp> StampOf(const std::string& path)
{
    const FileHandle file(CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsOpen())
        return std::nullopt;
    return native::StampOfHandle(file.Get());
}

// Other reparse points (a junction, a file of a cloud drive) are no link to a file.
bool IsSymbolicLink(const std::string& path)
{
    // FindFirstFileW describes the entry itself, not what a link leads to. dwReserved0 holds the
    // reparse tag only when the reparse attribute is set, so both are tested.
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(Wide(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    // A search handle is closed with FindClose, not CloseHandle, so FileHandle cannot own it.
    FindClose(search);
    return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && found.dwReserved0 == IO_REPARSE_TAG_SYMLINK;
}

namespace native {

// Borrows the handle and leaves it open for the caller. Identity, size and time come from a single
// query.
std::optional<FileStamp> StampOfHandle(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information))
        return std::nullopt;
    const FileIdentity identity{information.dwVolumeSerialNumber,
                                (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
    const std::uint64_t bytes = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    // The time stays a count of 100-nanosecond steps, as FILETIME holds it; stamps are only
    // compared with each other, so no conversion is needed.
    const std::int64_t modified = static_cast<std::int64_t>(
        (std::uint64_t{information.ftLastWriteTime.dwHighDateTime} << 32) | information.ftLastWriteTime.dwLowDateTime);
    return FileStamp{identity, bytes, modified};
}

namespace {

FileError LastError()
{
    // To be called directly after the call that failed, before another system call replaces the
    // number.
    return FileError::FromSystem(static_cast<int>(GetLastError()));
}

[[noreturn]] void Raise(const FileError& error)
{
    throw InOutError(error.Code());
}

HANDLE OpenForReading(const std::string& fileName)
{
    // The handle returned is owned by nobody until the constructor puts it into file_. A folder
    // fails here already, with access denied, before its size is asked.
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
    // The 64-bit position is split into two halves: 0x100000010 gives Offset 0x10 and OffsetHigh
    // 1. The handle was opened without FILE_FLAG_OVERLAPPED, so ReadFile still waits until the
    // read is done.
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD delivered = 0;
    // With an OVERLAPPED, a read that starts at the end of the file fails with ERROR_HANDLE_EOF.
    // That counts as a short read of 0 bytes, which ReadFileTail turns into ReadPastEnd.
    if (!ReadFile(file_.Get(), buffer, static_cast<DWORD>(bytes), &delivered, &at) &&
        GetLastError() != ERROR_HANDLE_EOF)
        Raise(LastError());
    return delivered;
}

}  // namespace native

}  // namespace platform
