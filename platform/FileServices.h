#pragma once
// File services with the operating system's errors mapped to run-time codes and
// to short plain-English reasons for the user.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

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

// One file of one volume, however many names its links give it: on Linux the device
// and inode, on Windows the volume serial number and file index.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

    friend bool operator==(const FileIdentity& a, const FileIdentity& b)
    {
        return a.volume == b.volume && a.file == b.file;
    }
    friend bool operator!=(const FileIdentity& a, const FileIdentity& b) { return !(a == b); }
};

// The file the name leads to, its symbolic links followed; nothing where the name
// leads nowhere or cannot be looked at.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// True when the entry of that name is itself a symbolic link, whatever it leads to.
bool IsSymbolicLink(const std::string& path);

// Both copies write the source to a new file in target's folder and flush it to
// disk before it takes target's name, so that target is never seen partial. On
// Linux they take the bytes the source held when it was opened, however it grows
// afterwards, and a failure names what stood in the way: "not a regular file" for a
// folder, FIFO, device or socket, "broken link" for a link to nothing, "file is
// immutable", "folder is immutable", or the system's reason.

// Puts the copy in place as target only if target does not exist yet; an existing
// target is left untouched. The copy gets the source's permission bits.
FileResult CopyFileNoReplace(const std::string& source, const std::string& target);

// Puts the copy in place over target, so target is always either its old or its
// new content. The copy keeps the permission bits (and, where allowed, the owner)
// of the file it replaces, never a read-only attribute taken from source; without
// a file to replace it gets ordinary permissions.
FileResult CopyFileReplace(const std::string& source, const std::string& target);

// The last `bytes` bytes of a regular file, read with one positioned read. The file
// is opened for reading only and closed on every path. Raises EInOutError:
// empty name -> InvalidHandle, missing file -> FileNotFound, missing folder ->
// PathNotFound, folder/FIFO/device/socket or no right to read -> AccessDenied,
// shorter than `bytes` -> NegativeSeek, fewer bytes delivered -> ReadPastEnd.
std::string ReadFileTail(const std::string& fileName, std::size_t bytes);

}  // namespace platform
