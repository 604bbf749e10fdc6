#pragma once
// Work killed partway, for the tests that show a file is old or new after a kill at
// any moment: the work runs in a child process of its own, which SIGKILL ends.

#include <chrono>
#include <functional>

namespace testsupport {

using ChildWork = std::function<void()>;
using Microseconds = std::chrono::microseconds;

// How long work takes from start to end in a child process of its own.
Microseconds ChildRunTime(const ChildWork& work);

// Runs work in a child process and kills it once delay has passed. Returns whether
// the kill came before the child had finished.
bool RunAndKill(const ChildWork& work, Microseconds delay);

// A whole number from the environment, or the fallback where it names none: how the
// soak command (scripts/soak.sh) asks for more and larger runs than the test run.
int FromEnvironment(const char* name, int fallback);

}  // namespace testsupport
