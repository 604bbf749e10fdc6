// The copy through a temporary file on Windows, through the wide (W) calls: the new
// file is written beside its target, flushed to disk, and only then moved in place
// by a move that is itself written through.

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "platform/AtomicCopy.h"
#include "platform/FileError.h"
#include "platform/FileHandle.h"
#include "platform/Paths.h"
#include "platform/WideText.h"

namespace platform::native {

namespace {

FileError LastError()
{
    return FileError::FromSystem(static_cast<int>(GetLastError()));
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

bool WriteAll(HANDLE file, const char* bytes, std::size_t count)
{
    std::size_t written = 0;
    while (written < count) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - written, 1u << 30));
        DWORD now = 0;
        if (!WriteFile(file, bytes + written, chunk, &now, nullptr))
            return false;
        written += now;
    }
    return true;
}

// Has `make` write the content with ordinary attributes and flushes it to disk;
// gaveUp tells whether `make` gave up without a failure of its writes.
std::optional<FileError> MakeTemporary(const ContentMaker& make, const TemporaryFile& temporary, bool& gaveUp)
{
    const FileHandle file(
        CreateFileW(temporary.Path(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        return LastError();
    std::optional<FileError> failed;
    std::uint64_t at = 0;
    const ByteWriter write = [&](const char* bytes, std::size_t count) {
        if (!failed && !WriteAll(file.Get(), bytes, count))
            failed = LastError();
        at += count;
        return !failed;
    };
    // Back to the place, over the bytes, and on to the end again for the next write.
    const ByteRewriter rewrite = [&](std::uint64_t offset, const char* bytes, std::size_t count) {
        if (offset > at || count > at - offset)
            return false;
        LARGE_INTEGER place{};
        place.QuadPart = static_cast<LONGLONG>(offset);
        LARGE_INTEGER end{};
        if (!failed && (!SetFilePointerEx(file.Get(), place, nullptr, FILE_BEGIN) ||
                        !WriteAll(file.Get(), bytes, count) || !SetFilePointerEx(file.Get(), end, nullptr, FILE_END)))
            failed = LastError();
        return !failed;
    };
    gaveUp = !make(write, rewrite) && !failed;
    if (failed || gaveUp)
        return failed;
    if (!FlushFileBuffers(file.Get()))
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

// Moves the finished file to target by a move that is itself written through.
std::optional<FileError> MoveInPlace(TemporaryFile& temporary, const std::wstring& target, Placement placement)
{
    const DWORD replace = placement == Placement::Replace ? MOVEFILE_REPLACE_EXISTING : 0;
    if (!MoveFileExW(temporary.Path(), target.c_str(), replace | MOVEFILE_WRITE_THROUGH))
        return LastError();
    temporary.PutInPlace();
    return std::nullopt;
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
    return MoveInPlace(temporary, targetPath, placement);
}

MadeFile MakeThroughTemporary(const ContentMaker& make, const std::string& target)
{
    const std::wstring targetPath = Wide(target);
    if (IsFolder(targetPath))
        return {false, FileError::Because(FileError::Named::NotRegularFile)};
    if (IsReadOnlyFile(targetPath))
        return {false, FileError::FromSystem(ERROR_ACCESS_DENIED)};
    TemporaryFile temporary(target);
    bool gaveUp = false;
    if (const std::optional<FileError> unwritten = MakeTemporary(make, temporary, gaveUp))
        return {false, unwritten};
    if (gaveUp)
        return {};
    const std::optional<FileError> unmoved = MoveInPlace(temporary, targetPath, Placement::Replace);
    return {!unmoved, unmoved};
}

}  // namespace platform::native
