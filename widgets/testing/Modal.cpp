#include "widgets/testing/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace widgets::testing {

namespace {

constexpr int PollIntervalMs = 10;

SeenModal Describe(QWidget* modal)
{
    SeenModal seen;
    seen.appeared = true;
    seen.title = modal->windowTitle().toStdString();
    if (const auto* const box = qobject_cast<const QMessageBox*>(modal)) {
        seen.text = box->text().toStdString();
        seen.icon = box->icon();
    }
    return seen;
}

std::string Named(const SeenModal& window)
{
    return "\"" + window.title + "\"" + (window.text.empty() ? "" : " (" + window.text + ")");
}

std::string Listed(const std::vector<SeenModal>& windows)
{
    std::string list;
    for (const SeenModal& window : windows)
        list += (list.empty() ? "" : ", ") + Named(window);
    return list;
}

bool IsOpenModal(const QWidget* window)
{
    return window->isVisible() && window->isModal();
}

std::vector<QPointer<QWidget>> OpenModalWindows()
{
    std::vector<QPointer<QWidget>> open;
    for (QWidget* const window : QApplication::topLevelWidgets()) {
        if (IsOpenModal(window))
            open.emplace_back(window);
    }
    return open;
}

// Runs one trigger and answers the modal windows it opens. Two timers: the poll hands
// each new window to its act and rests until the act returns, leaving the windows the
// act opens to a nested driver; the watch keeps firing in the modal loops the act runs,
// so a window that overstays is closed at whatever depth it opened.
class ModalDriver {
public:
    ModalDriver(std::vector<ModalAct> acts, int timeoutMs);
    // Hands every window, however many, to the one act.
    ModalDriver(const ModalAct& everyWindow, int timeoutMs);

    std::vector<SeenModal> Run(const std::function<void()>& trigger);

private:
    void Poll();
    void Watch();
    void Report() const;
    // Whether the window is a modal one that opened after this driver started.
    bool OpenedHere(QWidget* window) const;
    // Closes every modal window opened here, the topmost first, as its loop must end first.
    std::vector<SeenModal> CloseOpenedHere() const;

    const std::vector<ModalAct> acts_;
    const bool everyWindow_ = false;
    const int timeoutMs_;
    const std::vector<QPointer<QWidget>> openBefore_;
    QPointer<QWidget> handled_;
    bool acting_ = false;
    QElapsedTimer clock_;
    std::vector<std::pair<QPointer<QWidget>, qint64>> openSince_;
    std::vector<SeenModal> seen_;
    std::vector<SeenModal> unexpected_;
    std::vector<SeenModal> overdue_;
};

ModalDriver::ModalDriver(std::vector<ModalAct> acts, int timeoutMs)
    : acts_(std::move(acts)), timeoutMs_(timeoutMs), openBefore_(OpenModalWindows())
{
}

ModalDriver::ModalDriver(const ModalAct& everyWindow, int timeoutMs)
    : acts_{everyWindow}, everyWindow_(true), timeoutMs_(timeoutMs), openBefore_(OpenModalWindows())
{
}

std::vector<SeenModal> ModalDriver::Run(const std::function<void()>& trigger)
{
    QTimer poll;
    poll.setInterval(PollIntervalMs);
    QObject::connect(&poll, &QTimer::timeout, [this] { Poll(); });
    QTimer watch;
    watch.setInterval(PollIntervalMs);
    QObject::connect(&watch, &QTimer::timeout, [this] { Watch(); });

    clock_.start();
    poll.start();
    watch.start();
    trigger();
    poll.stop();
    watch.stop();

    Report();
    return seen_;
}

void ModalDriver::Poll()
{
    QWidget* const top = QApplication::activeModalWidget();
    if (acting_ || top == nullptr || top == handled_ || !OpenedHere(top))
        return;
    if (!everyWindow_ && seen_.size() == acts_.size()) {
        unexpected_.push_back(Describe(top));
        top->hide();
        return;
    }
    handled_ = top;
    seen_.push_back(Describe(top));
    const ModalAct& act = everyWindow_ ? acts_.front() : acts_[seen_.size() - 1];
    acting_ = true;
    // A user acts on a window once it is active; on a busy machine it shows before it
    // is activated, and a report raised meanwhile would take another window for the
    // one to return to. One that never becomes active is the act's to find out.
    static_cast<void>(QTest::qWaitForWindowActive(top, timeoutMs_));
    if (act)
        act(top);
    else
        PressEscape(top);
    acting_ = false;
}

void ModalDriver::Watch()
{
    const qint64 now = clock_.elapsed();
    const auto closed = [](const auto& entry) { return entry.first == nullptr || !IsOpenModal(entry.first); };
    openSince_.erase(std::remove_if(openSince_.begin(), openSince_.end(), closed), openSince_.end());
    for (QWidget* const window : OpenModalWindows()) {
        const bool known = std::any_of(openSince_.begin(), openSince_.end(),
                                       [window](const auto& entry) { return entry.first == window; });
        if (!known && OpenedHere(window))
            openSince_.emplace_back(window, now);
    }
    const bool overstayed = std::any_of(openSince_.begin(), openSince_.end(),
                                        [&](const auto& entry) { return now - entry.second > timeoutMs_; });
    if (overstayed) {
        const std::vector<SeenModal> closed = CloseOpenedHere();
        overdue_.insert(overdue_.end(), closed.begin(), closed.end());
    }
}

void ModalDriver::Report() const
{
    if (!everyWindow_ && seen_.empty() && !acts_.empty())
        ADD_FAILURE() << "no modal window appeared";
    else if (!everyWindow_ && seen_.size() < acts_.size())
        ADD_FAILURE() << "only " << seen_.size() << " of " << acts_.size() << " modal windows appeared";
    for (const SeenModal& window : unexpected_)
        ADD_FAILURE() << "unexpected modal window " << Named(window);
    if (!overdue_.empty())
        ADD_FAILURE() << "modal windows stayed open longer than " << timeoutMs_
                      << " ms and were closed by force, topmost first: " << Listed(overdue_);
}

bool ModalDriver::OpenedHere(QWidget* window) const
{
    return IsOpenModal(window) && std::find(openBefore_.begin(), openBefore_.end(), window) == openBefore_.end();
}

std::vector<SeenModal> ModalDriver::CloseOpenedHere() const
{
    std::vector<SeenModal> closed;
    for (QWidget* top = QApplication::activeModalWidget(); top != nullptr && OpenedHere(top);
         top = QApplication::activeModalWidget()) {
        closed.push_back(Describe(top));
        top->hide();
        if (QApplication::activeModalWidget() == top)
            break;  // a window that will not hide would be met again and again
    }
    return closed;
}

}  // namespace

void PressEscape(QWidget* window)
{
    QWidget* const focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr && window->isAncestorOf(focused) ? focused : window, Qt::Key_Escape);
}

void PressOk(QWidget* window)
{
    PressButton("OK")(window);
}

ModalAct PressButton(const std::string& caption)
{
    return [caption](QWidget* window) {
        auto* const box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr) << "not a message box";
        const QList<QAbstractButton*> buttons = box->buttons();
        const auto button = std::find_if(buttons.begin(), buttons.end(),
                                         [&caption](QAbstractButton* b) { return b->text().toStdString() == caption; });
        ASSERT_NE(button, buttons.end()) << "the message box has no button \"" << caption << "\"";
        QTest::mouseClick(*button, Qt::LeftButton);
    };
}

void PressEnter(QWidget* window)
{
    QWidget* const focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr && window->isAncestorOf(focused) ? focused : window, Qt::Key_Return);
}

std::vector<std::string> ButtonCaptions(QWidget* window)
{
    std::vector<std::string> captions;
    if (auto* const box = qobject_cast<QMessageBox*>(window))
        for (QAbstractButton* const button : box->buttons())
            captions.push_back(button->text().toStdString());
    return captions;
}

SeenModal WithModal(const std::function<void()>& trigger, const ModalAct& act, int timeoutMs)
{
    const std::vector<SeenModal> seen = WithModals(trigger, {act}, timeoutMs);
    return seen.empty() ? SeenModal{} : seen.front();
}

std::vector<SeenModal> WithModals(const std::function<void()>& trigger, const std::vector<ModalAct>& acts,
                                  int timeoutMs)
{
    return ModalDriver(acts, timeoutMs).Run(trigger);
}

std::vector<SeenModal> WithEveryModal(const std::function<void()>& trigger, const ModalAct& act, int timeoutMs)
{
    return ModalDriver(act, timeoutMs).Run(trigger);
}

void WithoutModal(const std::function<void()>& trigger)
{
    // With no act to hand it to, a modal window is unexpected, and closed as soon as seen.
    WithModals(trigger, {});
}

}  // namespace widgets::testing
