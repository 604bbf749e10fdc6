#pragma once
// The run-time code of the I/O error a piece of work raises, for comparing with the
// code a test expects.

#include "platform/InOutError.h"

#include <functional>

namespace testsupport {

// The code of the platform::InOutError that work raises; InOutCode{0} when it raises
// none. Any other exception passes through, so that it fails the test as itself.
platform::InOutCode CodeRaisedBy(const std::function<void()>& work);

}  // namespace testsupport
