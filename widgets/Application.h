#pragma once
// The application object: title, icon, the main window whose closing ends the run,
// and the run loop.

#include <QEventLoop>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <string>

namespace widgets {

class Application {
public:
    // Needs a QApplication to exist; becomes Application::Current().
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void SetTitle(const std::string& title);
    const std::string& Title() const { return title_; }
    // The program's icon, for the title bar of every window and the taskbar.
    void SetIcon(const QIcon& icon) { icon_ = icon; }

    // The window that Run shows, and whose closing, by any means the window system
    // offers, ends the run. It must outlive the run.
    void SetMainWindow(QWidget& window);
    QWidget* MainWindow() const { return mainWindow_; }

    // Shows the main window and dispatches events until Terminate or the main
    // window is closed.
    void Run();
    // Requests the end of the run; the current handler runs to its end first.
    void Terminate();
    // True once the end of the run has been requested.
    bool Terminated() const { return terminated_; }

    // The live application object, or nullptr outside its lifetime.
    static Application* Current() { return current_; }

private:
    std::string title_;
    QIcon icon_;
    QPointer<QWidget> mainWindow_;
    bool terminated_ = false;
    QPointer<QEventLoop> runLoop_;
    static Application* current_;
};

}  // namespace widgets
