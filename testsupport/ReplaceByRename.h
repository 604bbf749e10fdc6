#pragma once
// A file replaced by another program while this one reads it.

#include <string>

namespace testsupport {

// Moves `from` onto `to` in one step, as another program's safe save does, even while
// this or another process reads `to`: rename(2) on Linux; on Windows a rename with
// POSIX semantics (Windows 10 1607 and later, on NTFS), as a plain MoveFileEx is
// refused over a file that anyone holds open, however it is shared. Throws
// std::filesystem::filesystem_error when the system refuses.
void ReplaceByRename(const std::string& from, const std::string& to);

}  // namespace testsupport
