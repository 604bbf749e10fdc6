#pragma once
// Whether a call returns while something it may wait for is held up, for tests of code
// that must not wait on it: a sound server frozen, an output that does not answer.

#include <chrono>
#include <functional>

namespace testsupport {

// Runs `call` on a thread of its own and tells whether it returned within `patience`,
// while only the test could have let go of what holds it. When it does not return,
// runs `release`, which must let it, and waits for it, so that the test goes on.
bool ReturnsWhileHeld(const std::function<void()>& call, const std::function<void()>& release,
                      std::chrono::milliseconds patience);

}  // namespace testsupport
