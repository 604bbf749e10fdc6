#include "testsupport/Unprivileged.h"

#include <grp.h>
#include <unistd.h>

namespace testsupport {

namespace {
// The user and group "nobody".
constexpr uid_t NobodyUser = 65534;
constexpr gid_t NobodyGroup = 65534;
}  // namespace

bool BecomeNobody()
{
    // Groups before the user: once the user is nobody, it may change neither.
    return ::setgroups(0, nullptr) == 0 && ::setgid(NobodyGroup) == 0 && ::setuid(NobodyUser) == 0;
}

}  // namespace testsupport
