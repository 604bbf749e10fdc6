/*
 * Sets one inode flag in the constructor and clears it in the destructor, through a descriptor
 * kept open between them.
 */
#include "testsupport/Immutable.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testsupport {

Immutable::Immutable(const std::string& path) : file_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    int flags = 0;
    if (file_ >= 0 && ::ioctl(file_, FS_IOC_GETFLAGS, &flags) == 0) {
        // Added to the flags just read, so that the file's other attributes survive the write
        // back.
        flags |= FS_IMMUTABLE_FL;
        set_ = ::ioctl(file_, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (!set_)
        error_ = std::strerror(errno);
}

Immutable::~Immutable()
{
    int flags = 0;
    if (set_ && ::ioctl(file_, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(file_, FS_IOC_SETFLAGS, &flags);
    }
    if (file_ >= 0)
        ::close(file_);
}

}  // namespace testsupport
