#pragma once
// What each system's file services do in their own way (FileServicesLinux.cpp,
// FileServicesWindows.cpp); the rules they share are in FileServices.cpp.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/FileHandle.h"
#include "platform/FileServices.h"

namespace platform::native {

// One wording for a missing file, however the system names the error.
inline constexpr const char* NotFoundReason = "file not found";
// A folder, FIFO, device or socket where a file was to be read or put.
inline constexpr const char* NotRegularReason = "not a regular file";

// A failure for a reason the system's error numbers do not give.
inline FileResult Failure(const char* reason)
{
    return {false, reason};
}

// The user's short reason for a system error number.
std::string ReasonFor(int systemError);

#ifdef _WIN32
// A UTF-8 name as the wide (W) calls of the system take it.
std::wstring Wide(const std::string& utf8);
#endif

// Whether a copy may take the place of an existing file.
enum class Placement { NoReplace, Replace };

// Copies source to a fresh temporary file beside target, flushes it and puts it in
// place as placement allows; nothing partial stays behind.
FileResult CopyThroughTemporary(const std::string& source, const std::string& target, Placement placement);

// A file opened for reading only, for positioned reads. Every failure raises
// EInOutError with the run-time code.
class FileForReading {
public:
    explicit FileForReading(const std::string& fileName);

    // The size of a regular file; anything else (folder, FIFO, device) is refused as
    // AccessDenied, for it has no end to read from.
    std::uint64_t RegularFileSize() const;
    // Reads up to bytes from position; fewer only at the end of the file.
    std::size_t ReadAt(std::uint64_t position, char* buffer, std::size_t bytes) const;

private:
    FileHandle file_;
};

}  // namespace platform::native
