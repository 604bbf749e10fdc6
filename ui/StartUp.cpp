/*
 * Titles the application, then makes the main window, registers it and hands its ownership to the
 * caller unshown.
 */
#include "ui/StartUp.h"

#include "widgets/Application.h"

namespace ui {

std::unique_ptr<MainWindow> StartUp(widgets::Application& application, const audio::Sound& sound,
                                    audio::Player::OutputMaker output)
{
    application.SetTitle(ApplicationTitle);
    auto mainWindow = std::make_unique<MainWindow>(sound, std::move(output));
    // The window lives on the heap, so its address holds when the pointer is returned.
    application.SetMainWindow(*mainWindow);
    return mainWindow;
}

}  // namespace ui
