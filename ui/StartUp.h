#pragma once
// The start of a run, in its fixed order: one sequence for the program entry and for
// the tests that drive the windows.

namespace widgets {
class Application;
}

namespace ui {

// The taskbar entry's text and the caption of every message box and exception report;
// not the main window's caption, which differs.
inline constexpr char ApplicationTitle[] = "Zorvan3 Music Changer V.03 (Quibbed)";

// Empties the working state, initialises the application object, gives it its title
// and creates the four windows hidden, the main window first: the first window
// created is the one whose closing ends the run.
void StartUp(widgets::Application& application);

}  // namespace ui
