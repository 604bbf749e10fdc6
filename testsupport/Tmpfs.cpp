/*
 * Mounts a tmpfs over a folder, in this process's own mount namespace where it can have one, and
 * detaches it at destruction.
 */
#include "testsupport/Tmpfs.h"

#include "testsupport/OwnMounts.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace testsupport {

TmpfsMount::TmpfsMount(const std::string& folder, const std::string& size) : folder_(folder), options_("size=" + size)
{
    std::filesystem::create_directories(folder_);
    OwnMounts();
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options_.c_str()) == 0;
    if (!mounted_)
        error_ = std::strerror(errno);
}

TmpfsMount::~TmpfsMount()
{
    // MNT_DETACH works even while files on the mount are open, where a plain unmount fails as
    // busy.
    if (mounted_)
        ::umount2(folder_.c_str(), MNT_DETACH);
}

bool TmpfsMount::MakeReadOnly()
{
    // Passes the same size again, so the limit stays as it was.
    if (::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0)
        return true;
    error_ = std::strerror(errno);
    return false;
}

}  // namespace testsupport
