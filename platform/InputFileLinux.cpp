/*
 * Reads a regular file through a descriptor. The constructor opens the file and then checks the
 * open descriptor, not the path, so what was checked is what is read; anything but a regular file
 * is closed again. Read and Seek share the descriptor's position and leave the reason for a
 * failure in problem_. StillNamed and Stamp ask the system afresh at each call.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileError.h"
#include "platform/InputFile.h"
#include "platform/OpenLinux.h"

namespace platform {

namespace {

// Non-blocking, so that a FIFO without a writer opens at once and is turned down as
// not a regular file instead of holding the caller until a writer comes.
int OpenAtOnce(const std::string& path)
{
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

}  // namespace

InputFile::InputFile(const std::string& path) : file_(OpenAtOnce(path))
{
    if (!file_.IsOpen()) {
        problem_ = FileError::FromSystem(errno).Reason();
        return;
    }
    struct stat status {};
    if (::fstat(file_.Get(), &status) != 0) {
        // Taken before Close, which may set errno itself.
        problem_ = FileError::FromSystem(errno).Reason();
        file_.Close();
    } else if (!S_ISREG(status.st_mode)) {
        problem_ = FileError::Because(FileError::Named::NotRegularFile).Reason();
        file_.Close();
    }
}

std::optional<std::size_t> InputFile::Read(void* buffer, std::size_t bytes)
{
    ssize_t delivered = -1;
    // A signal that arrives before any byte was read ends the call with EINTR; that is no failure,
    // so the read is repeated.
    do {
        delivered = ::read(file_.Get(), buffer, bytes);
    } while (delivered < 0 && errno == EINTR);
    if (delivered < 0) {
        problem_ = FileError::FromSystem(errno).Reason();
        return std::nullopt;
    }
    // 0 is the end of the file, not a failure.
    return static_cast<std::size_t>(delivered);
}

std::optional<std::int64_t> InputFile::Seek(std::int64_t offset, SeekOrigin origin)
{
    const int whence = origin == SeekOrigin::Start ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    const off_t position = ::lseek(file_.Get(), static_cast<off_t>(offset), whence);
    if (position < 0) {
        problem_ = FileError::FromSystem(errno).Reason();
        return std::nullopt;
    }
    return static_cast<std::int64_t>(position);
}

bool InputFile::StillNamed() const
{
    struct stat status {};
    // The count falls to 0 when the last name is deleted or replaced; a rename or another hard
    // link keeps it above 0.
    return ::fstat(file_.Get(), &status) == 0 && status.st_nlink > 0;
}

std::optional<FileStamp> InputFile::Stamp() const
{
    struct stat status {};
    if (!IsOpen() || ::fstat(file_.Get(), &status) != 0)
        return std::nullopt;
    return native::StampFrom(status);
}

}  // namespace platform
