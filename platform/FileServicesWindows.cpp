// The file services on Windows, through the wide (W) calls, so that every name
// reaches the system whole whatever the ANSI code page.

#include <windows.h>

#include <optional>
#include <tuple>

#include "platform/FileError.h"
#include "platform/FileForReading.h"
#include "platform/FileHandle.h"
#include "platform/FileServices.h"
#include "platform/InOutError.h"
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

namespace {

// The volume and the file's index on it, which name one file however it is reached;
// none for a name that leads nowhere.
std::optional<std::tuple<DWORD, DWORD, DWORD>> FileIdentity(const std::string& path)
{
    const FileHandle file(CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.IsOpen() || !GetFileInformationByHandle(file.Get(), &information))
        return std::nullopt;
    return std::make_tuple(information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow);
}

}  // namespace

bool SameFolder(const std::string& left, const std::string& right)
{
    if (left == right)
        return true;
    const auto first = FileIdentity(left);
    return first && first == FileIdentity(right);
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

}  // namespace native

}  // namespace platform
