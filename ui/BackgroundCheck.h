#pragma once
// One file checked on a thread of its own, so that the window goes on while the file
// is decoded to its end. The result comes back on the window's own thread.

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "audio/Sound.h"
#include "widgets/WaitWindow.h"

namespace ui {

class BackgroundCheck {
public:
    // Starts checking the file with `sound`, which outlives this; `done` runs on
    // `receiver`'s thread with the result, unless this object has gone first.
    BackgroundCheck(const audio::Sound& sound, const std::string& path, QObject* receiver,
                    std::function<void(const audio::FileCheck&)> done);
    // Calls the check off and waits for its thread, which stops within a few frames.
    ~BackgroundCheck();

    // For a step that cannot go on without the result: waits for the check to end,
    // showing how far it has come where that takes more than a glance, and runs
    // `done` now. False when the user gave up waiting; the check goes on then, and
    // its result comes as usual.
    bool Finish(const widgets::WaitTexts& texts);
    BackgroundCheck(const BackgroundCheck&) = delete;
    BackgroundCheck& operator=(const BackgroundCheck&) = delete;

private:
    // What the thread shares with this object, which may go before the thread's
    // posted result arrives.
    struct Shared {
        std::atomic<bool> abandon{false};
        std::atomic<bool> ended{false};
        audio::CheckProgress progress{0};
    };

    QObject* receiver_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::thread thread_;
};

}  // namespace ui
