#include "testsupport/OwnMounts.h"

#include <sched.h>
#include <sys/mount.h>

namespace testsupport {

bool OwnMounts()
{
    // Private from the root down: a namespace copied from a shared root would still
    // pass its mounts back to the one it came from.
    static const bool own =
        ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

}  // namespace testsupport
