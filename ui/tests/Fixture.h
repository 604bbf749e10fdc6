#pragma once
// The program as the user meets it, for tests that drive its windows: the
// application object with its title, the four windows created in their order, the
// main window shown and active, and an empty working state before and after.

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "widgets/Application.h"
#include "widgets/Menus.h"

inline constexpr char ApplicationTitle[] = "Zorvan3 Music Changer V.03 (Quibbed)";

class ProgramFixture : public ::testing::Test {
protected:
    // Remembers the process's current folder; a derived fixture may change it in its
    // constructor to choose the folder the program starts in.
    ProgramFixture();
    void SetUp() override;
    // Destroys the windows (their globals become null), empties the working state and
    // goes back to the remembered folder.
    void TearDown() override;

    // A left click at the control's centre, as the user makes it.
    static void Click(QWidget* control);
    // Chooses a menu item with the mouse: a command on the bar directly, an item of a
    // drop-down after opening the drop-down.
    static void Choose(const widgets::MenuItem* item);

    std::unique_ptr<widgets::Application> application;

private:
    std::string startFolder_;
};
