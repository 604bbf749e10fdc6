#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/FileContentLinux.h"

namespace platform::native {

namespace {

// Where data lies: from start up to stop, which is a hole or the end of what is copied.
struct Stretch {
    off_t start;
    off_t stop;
};

// The next stretch of data at or after `at` and before end; none where only a hole is
// left. A file system that cannot tell holes from data gives the whole rest as data.
std::optional<Stretch> NextData(int file, off_t at, off_t end)
{
    const off_t start = ::lseek(file, at, SEEK_DATA);
    if (start < 0)
        return errno == ENXIO ? std::nullopt : std::optional<Stretch>(Stretch{at, end});
    if (start >= end)
        return std::nullopt;
    const off_t hole = ::lseek(file, start, SEEK_HOLE);
    return Stretch{start, hole < 0 ? end : std::min(hole, end)};
}

// True for the errors that say "this file system cannot do it this way", as opposed
// to a real failure such as a full disk.
bool Refused(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTTY ||
           error == EPERM || error == EBADF;
}

// Copies in the kernel from the stretch's start as far as the kernel goes; how far
// that is, or -1 with errno set on a real failure. Where the kernel refuses this pair
// of files, inKernel turns false and the rest is left to a buffer; where it stops
// early (the source shrank), the buffer finds out.
off_t CopyInKernel(int from, int to, const Stretch& stretch, bool& inKernel)
{
    off_t at = stretch.start;
    while (at < stretch.stop) {
        loff_t in = at;
        loff_t out = at;
        const ssize_t step = ::copy_file_range(from, &in, to, &out, static_cast<std::size_t>(stretch.stop - at), 0);
        if (step < 0) {
            if (errno == EINTR)
                continue;
            if (!Refused(errno))
                return -1;
            inKernel = false;
            break;
        }
        if (step == 0)
            break;
        at += step;
    }
    return at - stretch.start;
}

// Copies through a buffer from `at` up to the stretch's stop; how far it got, short
// where the source shrank, or -1 with errno set.
off_t CopyByBuffer(int from, int to, off_t at, off_t stop)
{
    char buffer[1 << 16];
    const off_t start = at;
    while (at < stop) {
        const ssize_t got =
            ::pread(from, buffer, static_cast<std::size_t>(std::min<off_t>(stop - at, sizeof buffer)), at);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (!WriteAllAt(to, buffer, static_cast<std::size_t>(got), at))
            return -1;
        at += got;
    }
    return at - start;
}

off_t SizeOf(int file)
{
    struct stat state {};
    return ::fstat(file, &state) == 0 ? state.st_size : -1;
}

// A clone takes the whole file as it is now; what it grew by since it was opened is
// cut off again.
bool CutTo(int file, off_t size)
{
    const off_t now = SizeOf(file);
    return now >= 0 && (now <= size || ::ftruncate(file, size) == 0);
}

// A hole at the end holds no data to copy but belongs to the file all the same: the
// copy is made as long as the source, never longer than the size it had when it was
// opened nor than it is now.
bool ExtendToTheSourcesEnd(int from, int to, off_t size)
{
    const off_t sourceNow = SizeOf(from);
    const off_t copied = SizeOf(to);
    if (sourceNow < 0 || copied < 0)
        return false;
    const off_t end = std::min(size, sourceNow);
    return copied >= end || ::ftruncate(to, end) == 0;
}

}  // namespace

bool WriteAllAt(int file, const char* data, std::size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(file, data, size, at);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        at += written;
    }
    return true;
}

bool CopyContent(int from, int to, off_t size, const CopyWays& ways)
{
    if (ways.inKernel && ::ioctl(to, FICLONE, from) == 0)
        return CutTo(to, size);
    bool inKernel = ways.inKernel;
    for (off_t at = 0; at < size;) {
        const std::optional<Stretch> data = NextData(from, at, size);
        if (!data)
            break;
        const off_t byKernel = inKernel ? CopyInKernel(from, to, *data, inKernel) : 0;
        if (byKernel < 0)
            return false;
        const off_t byBuffer = CopyByBuffer(from, to, data->start + byKernel, data->stop);
        if (byBuffer < 0)
            return false;
        if (data->start + byKernel + byBuffer < data->stop)
            return true;  // the source shrank: the copy ends where the source did
        at = data->stop;
    }
    return ExtendToTheSourcesEnd(from, to, size);
}

}  // namespace platform::native
