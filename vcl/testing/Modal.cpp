/*
 * Watches for modal windows from a polling timer while trigger blocks. The modal window's own
 * event loop keeps the timer firing, so the callback can describe, act on or close the window
 * before trigger returns. Both functions ignore a window that was already modal at the call, so
 * they also work from inside an open dialog.
 */
#include "vcl/testing/Modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace vcl::testing {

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

// Esc as the user presses it: to the focused control, from where the window takes it.
void PressEscape(QWidget* modal)
{
    QWidget* const focused = QApplication::focusWidget();
    // With the focus nowhere or in another window, the key goes to the modal window itself.
    QTest::keyClick(focused != nullptr && modal->isAncestorOf(focused) ? focused : modal, Qt::Key_Escape);
}

}  // namespace

SeenModal WithModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& act, int timeoutMs)
{
    SeenModal seen;
    QWidget* const outer = QApplication::activeModalWidget();
    // Turns null when the window is destroyed, so later polls do not touch a dead one.
    QPointer<QWidget> modal;
    bool overdue = false;
    QElapsedTimer clock;
    clock.start();

    QTimer poll;
    poll.setInterval(PollIntervalMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* const current = QApplication::activeModalWidget();
        // Once seen.appeared is set, act is not called again, not even for a second modal window.
        if (!seen.appeared && current != nullptr && current != outer) {
            modal = current;
            seen = Describe(current);
            // The time limit counts from the sighting and includes what act takes.
            clock.restart();
            if (act)
                act(current);
            else
                PressEscape(current);
        } else if (modal && !overdue && clock.elapsed() > timeoutMs) {
            // Never hang: the window is closed by force, and the test fails.
            overdue = true;
            // Hiding a dialog ends its exec loop, which lets trigger return.
            modal->hide();
        }
    });
    poll.start();
    trigger();
    poll.stop();

    if (!seen.appeared)
        ADD_FAILURE() << "no modal window appeared";
    else if (overdue)
        ADD_FAILURE() << "the modal window \"" << seen.title << "\" stayed open longer than " << timeoutMs << " ms";
    return seen;
}

void WithoutModal(const std::function<void()>& trigger)
{
    QWidget* const outer = QApplication::activeModalWidget();
    QTimer poll;
    poll.setInterval(PollIntervalMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* const current = QApplication::activeModalWidget();
        if (current != nullptr && current != outer) {
            const SeenModal seen = Describe(current);
            ADD_FAILURE() << "unexpected modal window \"" << seen.title << "\": " << seen.text;
            current->hide();
        }
    });
    poll.start();
    trigger();
}

}  // namespace vcl::testing
