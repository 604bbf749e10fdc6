/*
 * Turns a copy's optional error into an assertion result or a plain reason; an empty optional
 * means the copy succeeded.
 */
#include "testsupport/CopyOutcome.h"

namespace testsupport {

::testing::AssertionResult Copied(const std::optional<platform::FileError>& failure)
{
    if (!failure)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the copy failed: " << failure->Reason();
}

std::string ReasonOf(const std::optional<platform::FileError>& failure)
{
    return failure ? failure->Reason() : std::string();
}

}  // namespace testsupport
