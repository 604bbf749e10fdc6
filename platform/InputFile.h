#pragma once
// A file the sound code reads from start to end: the decoder's input while a track
// is checked or played.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileHandle.h"
#include "platform/FileServices.h"

namespace platform {

enum class SeekOrigin { Start, Current, End };

class InputFile {
public:
    // Opens a regular file for reading only. Other programs may still write, rename
    // and delete it meanwhile, on Windows too. Windows still refuses a plain rename
    // over a file open anywhere, which is why playback stops before the program's
    // own file work. Never throws: a file that cannot be opened leaves IsOpen() false
    // and says why in Problem().
    explicit InputFile(const std::string& path);

    bool IsOpen() const noexcept { return file_.IsOpen(); }
    // Why the open or the last read or seek failed ("file not found", "access
    // denied", "not a regular file", the system's wording); empty while all went well.
    const std::string& Problem() const noexcept { return problem_; }

    // Up to `bytes` bytes from the current position, fewer only at the end; nullopt
    // when the system fails to read.
    std::optional<std::size_t> Read(void* buffer, std::size_t bytes);
    // The new position; nullopt when it cannot move there.
    std::optional<std::int64_t> Seek(std::int64_t offset, SeekOrigin origin);
    // False once no name leads to the file any more: it was deleted, or another file
    // took its name. Its bytes stay readable through this object either way.
    bool StillNamed() const;
    // The stamp of the file as it is now; nothing when it is not open, or the system
    // will not tell.
    std::optional<FileStamp> Stamp() const;

private:
    FileHandle file_;
    std::string problem_;
};

}  // namespace platform
