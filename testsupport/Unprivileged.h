#pragma once
// Root ignores permission bits; a test of access denied by them makes its attempt
// as a user who has given root up.

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

// Why a test that needs an unprivileged process is skipped where root cannot be given up.
inline constexpr char NoDroppingRoot[] = "cannot give up root here (needs root to become nobody)";

// Turns this process into user and group nobody with no supplementary groups, for
// good. False with errno set when it cannot (as when it is not root); call it only
// in a child process.
bool BecomeNobody();

// Makes the whole process act as user and group nobody, with no supplementary
// groups, for as long as the object lives, and root again afterwards. For work that
// must run in this process (as the windows under test do); everything the process
// touches meanwhile, the test's own files included, is subject to nobody's rights.
// Active() is false where root cannot be given up; Error() then says why.
class AsNobody {
public:
    AsNobody();
    ~AsNobody();
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

    bool Active() const { return active_; }
    const std::string& Error() const { return error_; }

private:
    bool active_ = false;
    gid_t group_ = 0;
    std::vector<gid_t> groups_;
    std::string error_;
};

}  // namespace testsupport
