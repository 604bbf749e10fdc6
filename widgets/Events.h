#pragma once
// Every event handler runs inside the exception report: an exception that leaves
// a handler is shown and the run goes on; none ever reaches Qt's event loop.

#include <QObject>
#include <functional>

namespace widgets {

void RunHandler(const std::function<void()>& handler) noexcept;

// Runs handler, inside the report, whenever sender emits signal.
template <class Sender, class Signal>
void OnEvent(Sender* sender, Signal signal, std::function<void()> handler)
{
    QObject::connect(sender, signal, sender, [handler = std::move(handler)] { RunHandler(handler); });
}

}  // namespace widgets
