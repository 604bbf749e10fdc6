#pragma once
// What a person would see wrong in a window as it is laid out now: a caption cut off
// by its control, a control cut off by its box, two controls on top of each other,
// a menu title pushed off the menu bar.

#include <QWidget>
#include <string>
#include <vector>

namespace widgets::testing {

// One line per fault, naming the controls by their captions; empty when none.
// Looks at the controls that would be visible with the window shown.
std::vector<std::string> LayoutFaults(const QWidget* window);

}  // namespace widgets::testing
