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

namespace ui {

class BackgroundCheck {
public:
    // Starts checking the file with `sound`, which outlives this; `done` runs on
    // `receiver`'s thread with the result, unless this object has gone first.
    BackgroundCheck(const audio::Sound& sound, const std::string& path, QObject* receiver,
                    std::function<void(const audio::FileCheck&)> done);
    // Calls the check off and waits for its thread, which stops within a few frames.
    ~BackgroundCheck();

    // Waits for the check to end and runs `done` now, for a step that cannot go on
    // without the result. The window waits no longer than the file takes to decode.
    void Finish();
    BackgroundCheck(const BackgroundCheck&) = delete;
    BackgroundCheck& operator=(const BackgroundCheck&) = delete;

private:
    QObject* receiver_;
    std::shared_ptr<std::atomic<bool>> abandon_ = std::make_shared<std::atomic<bool>>(false);
    std::thread thread_;
};

}  // namespace ui
