#pragma once
// The ways the Linux file services copy a file and put it in place. Each better way
// falls back on a plainer one where the file system lacks it; the file systems the
// tests run on rarely need the plainer ones, so the tests turn the better ones off.

namespace platform {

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

// The ways in use: all of them unless narrowed.
CopyWays CopyWaysInUse();

// Narrows the ways for as long as it lives.
class NarrowedCopyWays {
public:
    explicit NarrowedCopyWays(const CopyWays& ways);
    ~NarrowedCopyWays();
    NarrowedCopyWays(const NarrowedCopyWays&) = delete;
    NarrowedCopyWays& operator=(const NarrowedCopyWays&) = delete;

private:
    CopyWays previous_;
};

}  // namespace platform
