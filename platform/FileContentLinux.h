#pragma once
// A file's content copied on Linux at the cost its file system asks.

#include <sys/types.h>

#include <cstddef>

#include "platform/AtomicCopyLinux.h"

namespace platform::native {

// Copies the size bytes the source had when it was opened: a file still being written
// is taken as it was then, not followed while it grows, and one that shrank meanwhile
// ends where it ends now. Only the stretches that hold data are copied, so that a
// sparse file stays sparse. Shares the blocks where the file system can (FICLONE),
// otherwise copies in the kernel (copy_file_range), and only where the kernel refuses
// through a buffer; ways may forbid the first two. False with errno set when it fails.
bool CopyContent(int from, int to, off_t size, const CopyWays& ways);

// Writes all size bytes at offset at, going on after short writes and interruptions.
// False with errno set when it fails.
bool WriteAllAt(int file, const char* data, std::size_t size, off_t at);

}  // namespace platform::native
