#include "ui/StartUp.h"

#include "widgets/Application.h"

namespace ui {

std::unique_ptr<MainWindow> StartUp(widgets::Application& application, audio::Player::OutputMaker sound)
{
    application.SetTitle(ApplicationTitle);
    auto mainWindow = std::make_unique<MainWindow>(std::move(sound));
    application.SetMainWindow(*mainWindow);
    return mainWindow;
}

}  // namespace ui
