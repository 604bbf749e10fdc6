#pragma once
// File services with the operating system's errors mapped to run-time codes and
// to short plain-English reasons for the user.

#include <string>

namespace rtl {

// Outcome of one file operation; a failure keeps the run-time code and a reason such
// as "file not found", "access denied", "disk full" or the system's own wording.
struct FileResult {
    bool ok = true;
    int code = 0;
    std::string reason;

    static FileResult Success() { return {}; }
    static FileResult FromSystemError(int systemError);
    explicit operator bool() const noexcept { return ok; }
};

// True only for an existing regular file (never for a folder or a missing path).
bool FileExists(const std::string& path);

// Copies source to a fresh temporary file in target's folder, flushes it to disk and
// links it in as target only if target does not exist yet. Never leaves a partial
// target or a temporary file behind. An existing target is a failure with code 80
// ("file exists"), and is left untouched.
FileResult CopyFileNoReplace(const std::string& source, const std::string& target);

// Copies source to a fresh temporary file in target's folder, flushes it, and renames
// it over target, so target is always either its old or its new content. The new
// file gets ordinary permissions, never a read-only attribute taken from source.
FileResult CopyFileReplace(const std::string& source, const std::string& target);

}  // namespace rtl
