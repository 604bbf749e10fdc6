#include "testsupport/InOutCode.h"

#include "rtl/InOutError.h"

namespace testsupport {

int InOutCodeOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const rtl::EInOutError& error) {
        return static_cast<int>(error.ErrorCode());
    }
    return 0;
}

}  // namespace testsupport
