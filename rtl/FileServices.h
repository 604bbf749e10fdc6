#pragma once
// File services with the operating system's errors mapped to run-time codes and
// to short plain-English reasons for the user.

#include <cstddef>
#include <string>

namespace rtl {

// Outcome of one file operation; a failure keeps a reason for the user such as
// "file not found", "access denied", "disk full" or the system's own wording.
struct FileResult {
    bool ok = true;
    std::string reason;

    static FileResult Success() { return {}; }
    static FileResult FromSystemError(int systemError);
    // A file that was to be there and is not, whatever the system would call it.
    static FileResult NotFound();
    explicit operator bool() const noexcept { return ok; }
};

// True only for an existing regular file (never for a folder or a missing path).
bool FileExists(const std::string& path);

// Copies source to a fresh temporary file in target's folder, flushes it to disk and
// links it in as target only if target does not exist yet. Never leaves a partial
// target or a temporary file behind. An existing target is a failure ("file
// exists"), and is left untouched.
FileResult CopyFileNoReplace(const std::string& source, const std::string& target);

// Copies source to a fresh temporary file in target's folder, flushes it, and renames
// it over target, so target is always either its old or its new content. The new
// file gets ordinary permissions, never a read-only attribute taken from source.
FileResult CopyFileReplace(const std::string& source, const std::string& target);

// The last `bytes` bytes of a regular file, read with one positioned read. The file
// is opened for reading only and closed on every path. Raises EInOutError:
// empty name -> InvalidHandle, missing file -> FileNotFound, missing folder ->
// PathNotFound, folder/FIFO/device/socket or no right to read -> AccessDenied,
// shorter than `bytes` -> NegativeSeek, fewer bytes delivered -> ReadPastEnd.
std::string ReadFileTail(const std::string& fileName, std::size_t bytes);

}  // namespace rtl
