#pragma once
// The file services: what the program asks of the system's files, each failure a
// FileError, raised or returned as FileError.h says.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/FileError.h"

namespace platform {

// True only for an existing regular file (never for a folder or a missing path).
bool FileExists(const std::string& path);

// What keeps a regular file from being opened to be read, as a copy from it opens it:
// the system's error, or not a regular file for a folder, FIFO, device or socket.
// Nothing when it can be read.
std::optional<FileError> ReadError(const std::string& path);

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

// A file's content as far as the system can tell without reading it: which file it
// is, how long, and when it was last written. Two stamps that differ mean the name now
// leads to other content; a file written over in the same instant to the same length
// is the one change a stamp cannot see.
struct FileStamp {
    FileIdentity identity;
    std::uint64_t bytes = 0;
    std::int64_t modified = 0;  // in the system's own units and epoch

    friend bool operator==(const FileStamp& a, const FileStamp& b)
    {
        return a.identity == b.identity && a.bytes == b.bytes && a.modified == b.modified;
    }
    friend bool operator!=(const FileStamp& a, const FileStamp& b) { return !(a == b); }
};

// The stamp of the file the name leads to, its symbolic links followed; nothing where
// the name leads nowhere or cannot be looked at.
std::optional<FileStamp> StampOf(const std::string& path);

// True when the entry of that name is itself a symbolic link, whatever it leads to.
bool IsSymbolicLink(const std::string& path);

// Whether two names mean one folder on this file system: the same bytes, or two
// names of one existing folder (one device and inode, one volume and file index),
// such as names that differ only in case on a file system that ignores case, or a
// link and its folder.
bool SameFolder(const std::string& left, const std::string& right);

// Both copies write the source to a new file in target's folder and flush it to
// disk before it takes target's name, so that target is never seen partial. On
// Linux they take the bytes the source held when it was opened, however it grows
// afterwards, and a failure names what stood in the way: "not a regular file" for a
// folder, FIFO, device or socket, "broken link" for a link to nothing, "file is
// immutable", "folder is immutable", or the system's reason. Each returns nothing
// when the copy is in place, and otherwise the error that stopped it.

// Puts the copy in place as target only if target does not exist yet; an existing
// target is left untouched. The copy gets the source's permission bits.
std::optional<FileError> CopyFileNoReplace(const std::string& source, const std::string& target);

// Puts the copy in place over target, so target is always either its old or its
// new content. The copy keeps the permission bits (and, where allowed, the owner)
// of the file it replaces, never a read-only attribute taken from source; without
// a file to replace it gets ordinary permissions.
std::optional<FileError> CopyFileReplace(const std::string& source, const std::string& target);

// Hands the next bytes of a file being made to the file; false when writing failed.
using ByteWriter = std::function<bool(const char* bytes, std::size_t count)>;
// Writes bytes over some already written, `offset` bytes from the file's start, for a
// format whose head is known only at its end; false when writing failed or the
// bytes would reach past what was written.
using ByteRewriter = std::function<bool(std::uint64_t offset, const char* bytes, std::size_t count)>;
// Writes a file's whole content, front to back, through the writer it is handed,
// going back over what it wrote through the rewriter where it must; returns false
// to give up.
using ContentMaker = std::function<bool(const ByteWriter& write, const ByteRewriter& rewrite)>;

struct MadeFile {
    bool placed = false;
    std::optional<FileError> error;  // what failed, when a write or the placing did
};

// Puts the content `make` writes in place over target the same way, for content made
// while it is written, so that no file need be held in memory whole. When `make`
// gives up, or a write fails, target stays as it was and nothing partial is left.
MadeFile MakeFileReplace(const ContentMaker& make, const std::string& target);

// The last `bytes` bytes of a regular file, read with one positioned read. The file
// is opened for reading only and closed on every path. Raises InOutError:
// empty name -> InvalidHandle, missing file -> FileNotFound, missing folder ->
// PathNotFound, folder/FIFO/device/socket or no right to read -> AccessDenied,
// shorter than `bytes` -> NegativeSeek, fewer bytes delivered -> ReadPastEnd, any
// other failure -> the code of its FileError.
std::string ReadFileTail(const std::string& fileName, std::size_t bytes);

}  // namespace platform
