/*
 * Times a call on a second thread, which fulfils a promise once the call is back.
 */
#include "testsupport/ReturnsWhileHeld.h"

#include <future>
#include <thread>

namespace testsupport {

bool ReturnsWhileHeld(const std::function<void()>& call, const std::function<void()>& release,
                      const std::chrono::milliseconds patience)
{
    std::promise<void> returned;
    const std::future<void> done = returned.get_future();
    std::thread caller([&] {
        call();
        returned.set_value();
    });
    const bool inTime = done.wait_for(patience) == std::future_status::ready;
    if (!inTime)
        release();
    // Joined on both paths: the thread uses this frame's locals by reference, and destroying a
    // joinable thread ends the program.
    caller.join();
    return inTime;
}

}  // namespace testsupport
