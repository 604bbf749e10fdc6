#include "ui/StartUp.h"

#include "widgets/Application.h"

namespace ui {

std::unique_ptr<MainWindow> StartUp(widgets::Application& application)
{
    application.SetTitle(ApplicationTitle);
    auto mainWindow = std::make_unique<MainWindow>();
    application.SetMainWindow(*mainWindow);
    return mainWindow;
}

}  // namespace ui
