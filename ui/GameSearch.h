#pragma once
// The game's folders looked for where the stores keep games, on a thread of its own,
// so that the window shows and answers while the disks are read. The folders found
// come back on the window's own thread.

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ui {

class GameSearch {
public:
    // `done` runs on `receiver`'s thread with the folders found, in the finder's
    // order, unless this object has gone first.
    GameSearch(QObject* receiver, std::function<void(const std::vector<std::string>&)> done);
    // Calls the search off and waits for its thread, which stops at its next folder.
    ~GameSearch();
    GameSearch(const GameSearch&) = delete;
    GameSearch& operator=(const GameSearch&) = delete;

private:
    std::shared_ptr<std::atomic<bool>> abandon_ = std::make_shared<std::atomic<bool>>(false);
    std::thread thread_;
};

}  // namespace ui
