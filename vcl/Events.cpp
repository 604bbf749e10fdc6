/*
 * Runs an event handler and turns whatever it throws into a ShowException report, so nothing
 * unwinds into Qt.
 */
#include "vcl/Events.h"

#include <exception>
#include <stdexcept>

#include "vcl/Dialogs.h"

namespace vcl {

void RunHandler(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown exception"));
    }
}

}  // namespace vcl
