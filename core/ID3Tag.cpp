#include "core/ID3Tag.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "rtl/Cp1252.h"
#include "rtl/FileHandle.h"
#include "rtl/InOutError.h"

namespace fs = std::filesystem;

namespace core {

namespace {

constexpr std::size_t TagBytes = 128;
using TagBuffer = std::array<char, TagBytes>;

constexpr int PathNotFound = 3;
constexpr int InvalidHandle = 6;
constexpr int AccessDenied = 5;
constexpr int ReadPastEnd = 100;
constexpr int NegativeSeek = 131;

[[noreturn]] void RaiseSystemError(int systemError)
{
    throw rtl::EInOutError(rtl::InOutCodeFromSystemError(systemError));
}

#ifdef _WIN32

HANDLE OpenForReading(const std::string& fileName)
{
    const HANDLE handle = CreateFileW(fs::u8path(fileName).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        RaiseSystemError(static_cast<int>(GetLastError()));
    return handle;
}

// Devices and pipes have no end to read a tag from.
std::uint64_t SizeOfRegularFile(const rtl::FileHandle& file)
{
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        throw rtl::EInOutError(AccessDenied);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size))
        RaiseSystemError(static_cast<int>(GetLastError()));
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::size_t ReadAt(const rtl::FileHandle& file, std::uint64_t position, TagBuffer& buffer)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD delivered = 0;
    if (!ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &delivered, &at)) {
        const DWORD error = GetLastError();
        if (error != ERROR_HANDLE_EOF)
            RaiseSystemError(static_cast<int>(error));
    }
    return delivered;
}

#else

// POSIX says ENOENT for a missing file and for a missing folder on its way alike;
// the run time tells them apart. A socket, or a device without its driver, refuses
// the open itself; it is a special file like any other.
[[noreturn]] void RaiseOpenError(const std::string& fileName, int systemError)
{
    if (systemError == ENXIO || systemError == ENODEV)
        throw rtl::EInOutError(AccessDenied);
    if (systemError == ENOENT) {
        const fs::path folder = fs::u8path(fileName).parent_path();
        std::error_code unreachable;
        if (!folder.empty() && !fs::is_directory(folder, unreachable))
            throw rtl::EInOutError(PathNotFound);
    }
    RaiseSystemError(systemError);
}

// Non-blocking, so that a FIFO without a writer opens at once instead of waiting
// for one.
int OpenForReading(const std::string& fileName)
{
    int descriptor = -1;
    do {
        descriptor = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        RaiseOpenError(fileName, errno);
    return descriptor;
}

// Folders, FIFOs and devices have no end to read a tag from.
std::uint64_t SizeOfRegularFile(const rtl::FileHandle& file)
{
    struct stat status {};
    if (fstat(file.Get(), &status) != 0)
        RaiseSystemError(errno);
    if (!S_ISREG(status.st_mode))
        throw rtl::EInOutError(AccessDenied);
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t ReadAt(const rtl::FileHandle& file, std::uint64_t position, TagBuffer& buffer)
{
    ssize_t delivered = -1;
    do {
        delivered = pread(file.Get(), buffer.data(), buffer.size(), static_cast<off_t>(position));
    } while (delivered < 0 && errno == EINTR);
    if (delivered < 0)
        RaiseSystemError(errno);
    return static_cast<std::size_t>(delivered);
}

#endif

// The last 128 bytes of the file; the file is closed again before they are used.
TagBuffer ReadLastBytes(const std::string& fileName)
{
    // An empty name would make the run time fall back on standard input, which a
    // windowed program does not have.
    if (fileName.empty())
        throw rtl::EInOutError(InvalidHandle);

    const rtl::FileHandle file(OpenForReading(fileName));
    const std::uint64_t size = SizeOfRegularFile(file);
    if (size < TagBytes)
        throw rtl::EInOutError(NegativeSeek);
    TagBuffer buffer{};
    if (ReadAt(file, size - TagBytes, buffer) < TagBytes)
        throw rtl::EInOutError(ReadPastEnd);
    return buffer;
}

}  // namespace

void ReadID3Tag(const std::string& fileName, TID3Tag& tag)
{
    const TagBuffer bytes = ReadLastBytes(fileName);
    const std::string_view text(bytes.data(), bytes.size());
    tag.Marker = text.substr(0, 3);
    tag.Title = text.substr(3, 30);
    tag.Artist = text.substr(33, 30);
    tag.Album = text.substr(63, 30);
    tag.Year = text.substr(93, 4);
    tag.Comment = text.substr(97, 30);
    tag.Genre = static_cast<std::uint8_t>(bytes[127]);
}

std::string TagFieldCaption(const std::string& field)
{
    const std::string caption = rtl::Cp1252ToUtf8(field.substr(0, field.find('\0')));
    return caption.empty() ? "Unknown" : caption;
}

}  // namespace core
