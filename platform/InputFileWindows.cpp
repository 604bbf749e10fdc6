/*
 * Reads a regular file through a Windows handle that lets other programs go on using the file. The
 * constructor turns down first what is no disk file, then folders, and closes the handle in both
 * cases. Read and Seek share the handle's position and put the system's reason into problem_ when
 * they fail. StillNamed and Stamp query the open handle, not the path.
 */
#include <windows.h>

#include "platform/FileError.h"
#include "platform/InputFile.h"
#include "platform/StampWindows.h"
#include "platform/WideText.h"

namespace platform {

namespace {

// Backup semantics let a folder open too, so that it is turned down as not a regular
// file below rather than as "access denied", which is all Windows says otherwise.
// They grant nothing more to a program that has not enabled the backup privilege.
HANDLE OpenShared(const std::string& path)
{
    return CreateFileW(native::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Must be called straight after the failed call, as a later system call may overwrite the last
// error.
std::string LastReason()
{
    return FileError::FromSystem(static_cast<int>(GetLastError())).Reason();
}

}  // namespace

InputFile::InputFile(const std::string& path) : file_(OpenShared(path))
{
    if (!file_.IsOpen()) {
        problem_ = LastReason();
        return;
    }
    if (GetFileType(file_.Get()) != FILE_TYPE_DISK) {
        problem_ = FileError::Because(FileError::Named::NotRegularFile).Reason();
        file_.Close();
        return;
    }
    // A folder is of the disk type too, so only its attributes tell it apart. If they cannot be
    // read, the file stays open.
    FILE_BASIC_INFO basic{};
    if (GetFileInformationByHandleEx(file_.Get(), FileBasicInfo, &basic, sizeof basic) &&
        (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        problem_ = FileError::Because(FileError::Named::NotRegularFile).Reason();
        file_.Close();
    }
}

std::optional<std::size_t> InputFile::Read(void* buffer, std::size_t bytes)
{
    DWORD delivered = 0;
    // ReadFile counts in 32 bits, so a larger request is cut to 4294967295 bytes; a plain cast
    // would turn a request of 4 GiB into 0.
    const DWORD wanted = bytes > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes);
    if (!ReadFile(file_.Get(), buffer, wanted, &delivered, nullptr)) {
        problem_ = LastReason();
        return std::nullopt;
    }
    return static_cast<std::size_t>(delivered);
}

std::optional<std::int64_t> InputFile::Seek(std::int64_t offset, SeekOrigin origin)
{
    const DWORD method = origin == SeekOrigin::Start     ? FILE_BEGIN
                         : origin == SeekOrigin::Current ? FILE_CURRENT
                                                         : FILE_END;
    LARGE_INTEGER distance{};
    distance.QuadPart = offset;
    LARGE_INTEGER position{};
    if (!SetFilePointerEx(file_.Get(), distance, &position, method)) {
        problem_ = LastReason();
        return std::nullopt;
    }
    return static_cast<std::int64_t>(position.QuadPart);
}

bool InputFile::StillNamed() const
{
    FILE_STANDARD_INFO standard{};
    // A file marked for deletion can still be open here, so the mark counts as well as the number
    // of names. A failed query also gives false.
    return GetFileInformationByHandleEx(file_.Get(), FileStandardInfo, &standard, sizeof standard) &&
           !standard.DeletePending && standard.NumberOfLinks > 0;
}

std::optional<FileStamp> InputFile::Stamp() const
{
    if (!IsOpen())
        return std::nullopt;
    return native::StampOfHandle(file_.Get());
}

}  // namespace platform
