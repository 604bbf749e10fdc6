#include "ui/BackgroundCheck.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace ui {

BackgroundCheck::BackgroundCheck(const audio::Sound& sound, const std::string& path, QObject* receiver,
                                 std::function<void(const audio::FileCheck&)> done)
    : receiver_(receiver)
{
    // The thread keeps its own share of the flags: the result it posts may reach the
    // window after this object has gone, and must then be dropped.
    thread_ = std::thread([&sound, path, receiver, done = std::move(done), shared = shared_] {
        audio::FileCheck result = sound.CheckFile(path, shared->abandon, &shared->progress);
        if (!shared->abandon)
            QMetaObject::invokeMethod(
                receiver,
                [done, shared, result = std::move(result)] {
                    if (!shared->abandon)
                        done(result);
                },
                Qt::QueuedConnection);
        shared->ended = true;
    });
}

BackgroundCheck::~BackgroundCheck()
{
    shared_->abandon = true;
    if (thread_.joinable())
        thread_.join();
}

bool BackgroundCheck::Finish(const widgets::WaitTexts& texts)
{
    if (!thread_.joinable())
        return true;
    const std::shared_ptr<Shared> shared = shared_;
    if (!widgets::WaitFor([&shared] { return shared->ended.load(); },
                          [&shared] { return shared->progress.load(std::memory_order_relaxed); }, texts))
        return false;
    thread_.join();
    // The result was posted before the thread ended; it is delivered here, not later.
    QCoreApplication::sendPostedEvents(receiver_, QEvent::MetaCall);
    return true;
}

}  // namespace ui
