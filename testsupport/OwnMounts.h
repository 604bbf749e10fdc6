#pragma once
// The mounts a test makes are its own: no other test sees them, whenever they run.

namespace testsupport {

// Moves this process into a mount namespace of its own: what it mounts or unmounts
// from then on reaches no other process, and no other process's mounts reach it; its
// mounts go when it ends, however it ends. Only the first call acts. False where the
// process may not (as when it is not root), which leaves it where it was. A program
// with threads calls it before it starts them, since the namespace is a thread's.
bool OwnMounts();

}  // namespace testsupport
