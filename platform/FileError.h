#pragma once
// Why a file operation failed: one value, from which both the short reason the user
// reads and the run-time code of the exception report are taken, so that the two can
// never tell different stories.
//
// Which calls raise and which return it:
// - A call whose failure reaches the user's exception report raises InOutError with
//   the error's Code(): the tag read (ReadFileTail) and entering a folder for the file
//   lists (FolderNames). The report shows the code's fixed German text.
// - A call whose caller words the failure itself returns the error, or nothing when
//   it succeeded, and raises nothing: the copies (CopyFileNoReplace, CopyFileReplace).
//   The caller shows its Reason() in its own message.
// No call does both, and no other way of reporting a file failure exists.

#include <string>

#include "platform/InOutError.h"

namespace platform {

class FileError {
public:
    // What the program names itself, where no error number of the system says what
    // stands in the way.
    enum class Named {
        NotRegularFile,   // a folder, FIFO, device or socket where a file was to be read or put
        BrokenLink,       // a symbolic link to nothing where a copy was to go
        ImmutableFile,    // the immutable attribute, which refuses every change, even root's
        ImmutableFolder,  // the same on the folder a copy was to go in
        MissingFolder,    // the folder a file was to be in is not there
    };

    // The operating system's own error number: errno on Linux, GetLastError() on Windows.
    static FileError FromSystem(int number) noexcept { return FileError(number, Source::System); }
    static FileError Because(Named reason) noexcept { return FileError(static_cast<int>(reason), Source::Named); }
    // A file that was to be there and is not, under the system's own number for it.
    static FileError FileNotFound() noexcept;

    // The short English reason the user reads: "file not found", "access denied",
    // "disk full", ..., or the system's own wording where the program has none.
    std::string Reason() const;
    // The run-time code under which the exception report shows the error.
    InOutCode Code() const noexcept;

    bool operator==(const FileError& other) const noexcept
    {
        return number_ == other.number_ && source_ == other.source_;
    }
    bool operator!=(const FileError& other) const noexcept { return !(*this == other); }

private:
    enum class Source { System, Named };

    FileError(int number, Source source) noexcept : number_(number), source_(source) {}

    // The system's meanings, one table in each system's FileError file.
    std::string SystemReason() const;
    InOutCode SystemCode() const noexcept;

    int number_;
    Source source_;
};

}  // namespace platform
