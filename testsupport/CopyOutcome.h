#pragma once
// What a copy that returns its error ended in, for the tests' assertions.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/FileError.h"

namespace testsupport {

// Success when the copy went through; otherwise a failure that names its reason.
::testing::AssertionResult Copied(const std::optional<platform::FileError>& failure);

// The reason the user reads for a failed copy; empty for one that went through.
std::string ReasonOf(const std::optional<platform::FileError>& failure);

}  // namespace testsupport
