#pragma once
// What each system's file services do in their own way (FileServicesLinux.cpp,
// FileServicesWindows.cpp); the rules they share are in FileServices.cpp.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileError.h"
#include "platform/FileHandle.h"

namespace platform::native {

// Whether a copy may take the place of an existing file.
enum class Placement { NoReplace, Replace };

// Copies source to a fresh temporary file beside target, flushes it and puts it in
// place as placement allows; nothing partial stays behind.
std::optional<FileError> CopyThroughTemporary(const std::string& source, const std::string& target,
                                              Placement placement);

// A file opened for reading only, for positioned reads. Every failure raises
// EInOutError with the run-time code of its FileError.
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
