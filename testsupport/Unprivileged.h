#pragma once
// Root ignores permission bits; a test of access denied by them runs its attempt in
// a child process that has given root up.

namespace testsupport {

// Why a test that needs an unprivileged process is skipped where root cannot be given up.
inline constexpr char NoDroppingRoot[] = "cannot give up root here (needs root to become nobody)";

// Turns this process into user and group nobody with no supplementary groups, for
// good. False with errno set when it cannot (as when it is not root); call it only
// in a child process.
bool BecomeNobody();

}  // namespace testsupport
