/*
 * Runs the work and turns a platform::InOutError it throws into a comparable code.
 */
#include "testsupport/CodeRaisedBy.h"

namespace testsupport {

platform::InOutCode CodeRaisedBy(const std::function<void()>& work)
{
    try {
        work();
    } catch (const platform::InOutError& error) {
        return error.ErrorCode();
    }
    return platform::InOutCode{0};
}

}  // namespace testsupport
