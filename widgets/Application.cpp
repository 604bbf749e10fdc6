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
    EndRunOnClose(QWidget* mainForm, Application& application) : QObject(mainForm), application_(application)
    {
        mainForm->installEventFilter(this);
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
    while (!forms_.empty()) {
        forms_.back().form.reset();
        forms_.back().forget();
        forms_.pop_back();
    }
    current_ = nullptr;
}

// The program installs no start-up hook, so there is nothing to prepare.
void Application::Initialize() {}

void Application::SetTitle(const std::string& title)
{
    title_ = title;
}

void Application::Run()
{
    QWidget* const mainForm = MainForm();
    if (mainForm == nullptr || terminated_)
        return;
    // Qt sends the icon of a window it makes under an application icon twice, each
    // time at every size; a window made before the icon is set takes it once.
    mainForm->winId();
    QApplication::setWindowIcon(icon_);
    mainForm->show();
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

QWidget* Application::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().form.get();
}

void Application::Adopt(std::unique_ptr<QWidget> form, std::function<void()> forget)
{
    Fill(Reserve(std::move(forget)), std::move(form));
}

std::size_t Application::Reserve(std::function<void()> forget)
{
    forms_.push_back({nullptr, std::move(forget)});
    return forms_.size() - 1;
}

void Application::Fill(std::size_t place, std::unique_ptr<QWidget> form)
{
    if (place == 0)
        new EndRunOnClose(form.get(), *this);
    forms_[place].form = std::move(form);
}

}  // namespace widgets
