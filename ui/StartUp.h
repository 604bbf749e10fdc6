#pragma once
// The start of a run, in its fixed order: one sequence for the program entry and for
// the tests that drive the windows.

#include <memory>

#include "ui/MainWindow.h"

namespace widgets {
class Application;
}

namespace ui {

// The taskbar entry's text and the caption of every message box and exception report;
// not the main window's caption, which differs.
inline constexpr char ApplicationTitle[] = "Zorvan3 Music Changer V.03 (Quibbed)";

// Gives the application its title and makes the main window, hidden, as the window
// whose closing ends the run. The main window makes the others when they are first
// needed. The main window plays, checks and reads tags with `sound`; sound goes where
// `output` makes it, the system's sound when empty.
std::unique_ptr<MainWindow> StartUp(widgets::Application& application, const audio::Sound& sound,
                                    audio::Player::OutputMaker output = {});

}  // namespace ui
