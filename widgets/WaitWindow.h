#pragma once
// A wait the user can see and leave: work that goes on off the window thread, shown
// with how far it has come, and a button that gives up on it. The window stays
// responsive meanwhile; the caller's handler resumes once the work ends or the user
// gives up.

#include <functional>
#include <string>

namespace widgets {

struct WaitTexts {
    std::string title;   // the window's caption
    std::string text;    // what is waited for
    std::string cancel;  // the button that gives up
};

// Returns true once `done()` turns true, or false when the user gave up first (the
// button, Esc or the close box); `progress()` tells how far the work has come, from
// 0 to 1. A wait shorter than a glance shows no window at all.
bool WaitFor(const std::function<bool()>& done, const std::function<float()>& progress, const WaitTexts& texts);

}  // namespace widgets
