/*
 * Calls a handler and shows whatever it throws in a modal report.
 */
#include "widgets/Events.h"

#include <exception>
#include <stdexcept>

#include "widgets/Dialogs.h"

namespace widgets {

void RunHandler(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        // ShowException takes a std::exception, so a thrown value of another type needs this
        // substitute.
        ShowException(std::runtime_error("Unknown exception"));
    }
}

}  // namespace widgets
