#pragma once
// The program as the user meets it, for tests that drive its windows: the
// application object with its title, the main window shown and active with a session
// of its own, and its secondary windows reached through it.

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "audio/BuiltInSound.h"
#include "audio/testing/RecordingOutput.h"
#include "ui/MainWindow.h"
#include "widgets/Application.h"
#include "widgets/Menus.h"

inline constexpr char ApplicationTitle[] = "Zorvan3 Music Changer V.03 (Quibbed)";

// The windows of the running test's program; a secondary window is made when first
// reached, as the program makes it.
ui::MainWindow* Main();
ui::FolderPicker* Picker();
ui::SwitchWindow* Switcher();
ui::HelpWindow* Help();

// Waits until the switch window's check lines tell their results rather than
// "checking..." (in either language); whether they did in time. A chosen file is
// decoded to its end first.
bool WaitUntilTheChecksAreIn();

class ProgramFixture : public ::testing::Test {
protected:
    // Remembers the process's current folder; a derived fixture may change it in its
    // constructor to choose the folder the program starts in.
    ProgramFixture();
    void SetUp() override;
    // Destroys the windows, then the application object, and goes back to the
    // remembered folder.
    void TearDown() override;

    // Starts the program again, its sound going to `sound` from now on, and its sound
    // code `code`, which must outlive the windows.
    void RestartWith(audio::Player::OutputMaker sound, const audio::Sound& code = audio::BuiltInSound());

    // A left click at the control's centre, as the user makes it.
    static void Click(QWidget* control);
    // Chooses a menu item with the mouse: a command on the bar directly, an item of a
    // drop-down after opening the drop-down.
    static void Choose(const widgets::MenuItem* item);

    std::unique_ptr<widgets::Application> application;
    std::unique_ptr<ui::MainWindow> mainWindow;
    // Where the program's sound goes, once it has played something: an output that
    // takes as long as the sound lasts and keeps every sample.
    audio::testing::RecordingOutput* sound = nullptr;

private:
    std::string startFolder_;
};
