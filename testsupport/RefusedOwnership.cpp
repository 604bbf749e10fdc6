/*
 * Installs a seccomp filter, which the kernel runs on each later system call of the calling thread
 * and of the children it forks. The filter checks the architecture, then compares the call number
 * with each ownership call in turn.
 */
#include "testsupport/RefusedOwnership.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <vector>

namespace testsupport {

namespace {

#if defined(__x86_64__)
constexpr unsigned ThisArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned ThisArchitecture = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned ThisArchitecture = 0;
#endif

// Every call that sets an owner or permission bits, old and new alike.
std::vector<long> OwnershipCalls()
{
    std::vector<long> calls = {SYS_fchmod, SYS_fchmodat, SYS_fchown, SYS_fchownat};
#ifdef SYS_chmod
    // Newer architectures such as aarch64 lack these older calls, so they are added only where
    // defined.
    calls.insert(calls.end(), {SYS_chmod, SYS_chown, SYS_lchown});
#endif
#ifdef SYS_fchmodat2
    calls.push_back(SYS_fchmodat2);
#endif
    return calls;
}

}  // namespace

bool RefuseOwnershipChanges()
{
    if (ThisArchitecture == 0) {
        // No system call has failed here, so errno is set by hand.
        errno = ENOSYS;
        return false;
    }
    // Jump offsets count instructions to skip. A matching architecture skips the ALLOW; another
    // one takes it, as its call numbers mean other calls.
    std::vector<sock_filter> program = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, ThisArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const long call : OwnershipCalls()) {
        // A match falls through to the EPERM return, and a mismatch skips it. Seven calls make 4 +
        // 2 * 7 + 1 = 19 instructions.
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1));
        program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));

    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    // Without no_new_privs, the kernel refuses a filter from an unprivileged process.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

}  // namespace testsupport
