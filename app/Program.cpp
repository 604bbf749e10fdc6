// The program entry: names the application, makes the main window and runs the
// event loop until the user ends the run.

#include <QApplication>
#include <QImage>

#include "app/ProgramSound.h"
#include "ui/StartUp.h"
#include "widgets/Application.h"
#include "widgets/Look.h"

#include "MainIcon.xpm"

int main(int argc, char** argv)
{
    widgets::ChooseFontEngine();
    QApplication qtApplication(argc, argv);
    widgets::ApplyClassicLook();
    // Desktops match the running windows to the installed entry, and its icon, by this name.
    QGuiApplication::setDesktopFileName("example.zorvan_music.Zorvan3MusicChanger");
    widgets::Application application;
    const std::unique_ptr<ui::MainWindow> mainWindow = ui::StartUp(application, ProgramSound());
    application.SetIcon(widgets::PixelArtIcon(QImage(MainIcon)));
    application.Run();
    return 0;  // the windows go, the secondary ones before the main window
}
