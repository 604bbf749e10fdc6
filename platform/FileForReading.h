#pragma once
// The file the tag read reads, opened each system's own way (FileServicesLinux.cpp,
// FileServicesWindows.cpp).

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/FileHandle.h"

namespace platform::native {

// A file opened for reading only, for positioned reads. Every failure raises
// InOutError with the run-time code of its FileError.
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
