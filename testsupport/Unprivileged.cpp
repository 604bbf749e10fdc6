#include "testsupport/Unprivileged.h"

#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

AsNobody::AsNobody()
{
    if (::geteuid() != 0) {
        error_ = "not root";
        return;
    }
    group_ = ::getegid();
    const int count = ::getgroups(0, nullptr);
    groups_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (count > 0 && ::getgroups(count, groups_.data()) < 0)
        groups_.clear();
    // Only the effective ids change: the real user stays root, so root can be taken back.
    if (::setgroups(0, nullptr) == 0 && ::setegid(NobodyGroup) == 0 && ::seteuid(NobodyUser) == 0) {
        active_ = true;
        return;
    }
    error_ = std::strerror(errno);
    ::setegid(group_);
    ::setgroups(groups_.size(), groups_.data());
}

AsNobody::~AsNobody()
{
    if (!active_)
        return;
    // Without root back every later test would run crippled: better stop here.
    if (::seteuid(0) != 0 || ::setegid(group_) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0)
        std::abort();
}

}  // namespace testsupport
