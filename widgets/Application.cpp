#include "widgets/Application.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

namespace widgets {

Application* Application::current_ = nullptr;

namespace {

// The main window has no close query: closing it, by any means the window system
// offers, ends the run.
class EndRunOnClose : public QObject {
public:
    EndRunOnClose(QWidget& mainWindow, Application& application) : QObject(&mainWindow), application_(application)
    {
        mainWindow.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            application_.Terminate();
        return QObject::eventFilter(watched, event);
    }

private:
    Application& application_;
};

}  // namespace

Application::Application()
{
    current_ = this;
}

Application::~Application()
{
    current_ = nullptr;
}

void Application::SetTitle(const std::string& title)
{
    title_ = title;
}

void Application::SetMainWindow(QWidget& window)
{
    mainWindow_ = &window;
    new EndRunOnClose(window, *this);
}

void Application::Run()
{
    if (mainWindow_ == nullptr || terminated_)
        return;
    // Qt sends the icon of a window it makes under an application icon twice, each
    // time at every size; a window made before the icon is set takes it once.
    mainWindow_->winId();
    QApplication::setWindowIcon(icon_);
    mainWindow_->show();
    QEventLoop loop;
    runLoop_ = &loop;
    loop.exec();
}

void Application::Terminate()
{
    terminated_ = true;
    if (runLoop_)
        runLoop_->exit();
}

}  // namespace widgets
