#pragma once
// Driving modal windows from offscreen tests without ever hanging.

#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <string>

namespace vcl::testing {

struct SeenModal {
    bool appeared = false;
    std::string title;         // window title
    std::string text;          // message box text (empty for other windows)
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs trigger, which is expected to open a modal window and block until it closes.
// When a new modal window appears, act is called with it; by default the window is
// closed with Esc. Fails the current test (never hangs) when no modal window appears
// within timeoutMs, or when act leaves it open longer than that.
SeenModal WithModal(const std::function<void()>& trigger,
                    const std::function<void(QWidget*)>& act = {},
                    int timeoutMs = 5000);

// Runs trigger, which is expected to open no modal window. One that opens all the
// same fails the current test and is closed, so the test goes on.
void WithoutModal(const std::function<void()>& trigger);

}  // namespace vcl::testing
