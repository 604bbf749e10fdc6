#pragma once
// Driving modal windows from offscreen tests without ever hanging.

#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace widgets::testing {

struct SeenModal {
    bool appeared = false;
    std::string title;  // window title
    std::string text;   // message box text (empty for other windows)
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// What a test does with a modal window that has appeared. Modal windows it opens in
// turn are for a WithModal nested inside it to handle.
using ModalAct = std::function<void(QWidget*)>;

// Esc as the user presses it, to the focused control: cancels a dialog, closes a message box.
void PressEscape(QWidget* window);
// Clicks a message box's OK, as the user does to go ahead after a question.
void PressOk(QWidget* window);
// Clicks the message box's button of that caption.
ModalAct PressButton(const std::string& caption);
// Enter, to the focused control: presses a message box's default button.
void PressEnter(QWidget* window);
// A message box's button captions, in the order they stand.
std::vector<std::string> ButtonCaptions(QWidget* window);

// Runs trigger, which is expected to open a modal window and block until it closes.
// When the window appears, act is called with it; by default it is closed with Esc.
// Fails the current test, and never hangs, when no modal window appears, when another
// one follows it, or when any modal window opened meanwhile, nested at whatever depth,
// stays open longer than timeoutMs: then every such window is closed by force.
SeenModal WithModal(const std::function<void()>& trigger, const ModalAct& act = {}, int timeoutMs = 5000);

// The same for a trigger that opens modal windows one after another (the open-file
// dialog, then the report that follows it): the n-th window to appear is handed to
// acts[n]. Fails the current test also when fewer windows appear than there are acts.
std::vector<SeenModal> WithModals(const std::function<void()>& trigger, const std::vector<ModalAct>& acts,
                                  int timeoutMs = 5000);

// The same for a trigger that may open any number of modal windows, none included
// (bad input, whose reports are what a test looks at): each window that appears is
// handed to act (by default closed with Esc), and all are returned in order.
std::vector<SeenModal> WithEveryModal(const std::function<void()>& trigger, const ModalAct& act = PressEscape,
                                      int timeoutMs = 5000);

// Runs trigger, which is expected to open no modal window. One that opens all the
// same fails the current test and is closed, so the test goes on.
void WithoutModal(const std::function<void()>& trigger);

}  // namespace widgets::testing
