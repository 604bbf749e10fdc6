#pragma once
// The ways the Linux copy takes a file's content and puts the new file in place.
// Each better way falls back on a plainer one where the file system lacks it; the
// file systems the tests run on rarely need the plainer ones, so the tests ask for
// them by name, while the program always offers every way.

#include <optional>
#include <string>

#include "platform/AtomicCopy.h"
#include "platform/FileError.h"

namespace platform::native {

struct CopyWays {
    // Shared blocks (FICLONE), then a copy in the kernel (copy_file_range); without
    // them, reads and writes through a buffer.
    bool inKernel = true;
    // An atomic rename that never replaces (RENAME_NOREPLACE); without it, a hard
    // link as the new name and then the temporary name removed.
    bool renameNoReplace = true;
    // A file without a name (O_TMPFILE) that gets one only once it is whole, so
    // that a copy killed midway leaves nothing; without it, a hidden name from the
    // start.
    bool unnamedTemporary = true;
};

// CopyThroughTemporary, trying only the ways given.
std::optional<FileError> CopyThroughTemporary(const std::string& source, const std::string& target, Placement placement,
                                              const CopyWays& ways);

}  // namespace platform::native
