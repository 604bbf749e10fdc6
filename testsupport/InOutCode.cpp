/*
 * Turns a thrown rtl::EInOutError into its code and a normal return into 0; other exceptions pass
 * through.
 */
#include "testsupport/InOutCode.h"

namespace testsupport {

rtl::InOutCode InOutCodeOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const rtl::EInOutError& error) {
        return error.ErrorCode();
    }
    return rtl::InOutCode{0};
}

}  // namespace testsupport
