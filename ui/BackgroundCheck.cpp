#include "ui/BackgroundCheck.h"

#include <QApplication>
#include <QMetaObject>

namespace ui {

BackgroundCheck::BackgroundCheck(const audio::Sound& sound, const std::string& path, QObject* receiver,
                                 std::function<void(const audio::FileCheck&)> done)
    : receiver_(receiver)
{
    // The thread keeps its own share of the flag: the result it posts may reach the
    // window after this object has gone, and must then be dropped.
    thread_ = std::thread([&sound, path, receiver, done = std::move(done), abandon = abandon_] {
        audio::FileCheck result = sound.CheckFile(path, *abandon);
        if (*abandon)
            return;
        QMetaObject::invokeMethod(
            receiver,
            [done, abandon, result = std::move(result)] {
                if (!*abandon)
                    done(result);
            },
            Qt::QueuedConnection);
    });
}

BackgroundCheck::~BackgroundCheck()
{
    *abandon_ = true;
    if (thread_.joinable())
        thread_.join();
}

void BackgroundCheck::Finish()
{
    if (!thread_.joinable())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    thread_.join();
    QApplication::restoreOverrideCursor();
    // The result was posted before the thread ended; it is delivered here, not later.
    QCoreApplication::sendPostedEvents(receiver_, QEvent::MetaCall);
}

}  // namespace ui
