#include "ui/GameSearch.h"

#include <QMetaObject>
#include <chrono>

#include "core/GameFinder.h"

namespace ui {

namespace {

// Enough for the stores of a well-filled machine; a disk that hardly answers costs
// the player no more than this of searching.
constexpr auto SearchBudget = std::chrono::seconds(3);

}  // namespace

GameSearch::GameSearch(QObject* receiver, std::function<void(const std::vector<std::string>&)> done)
{
    // The thread keeps its own share of the flag: the folders it posts may reach the
    // window after this object has gone, and must then be dropped.
    thread_ = std::thread([receiver, done = std::move(done), abandon = abandon_] {
        std::vector<std::string> found =
            core::FindInstalledGame({std::chrono::steady_clock::now() + SearchBudget, abandon.get()});
        if (!*abandon)
            QMetaObject::invokeMethod(
                receiver,
                [done, abandon, found = std::move(found)] {
                    if (!*abandon)
                        done(found);
                },
                Qt::QueuedConnection);
    });
}

GameSearch::~GameSearch()
{
    *abandon_ = true;
    if (thread_.joinable())
        thread_.join();
}

}  // namespace ui
