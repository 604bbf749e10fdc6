#include "vcl/Application.h"

#include <QEvent>
#include <QObject>

namespace vcl {

TApplication* Application = nullptr;

namespace {

// The main window has no close query: closing it, by any means the window system
// offers, ends the run.
class EndRunOnClose : public QObject {
public:
    EndRunOnClose(QWidget* mainForm, TApplication& application) : QObject(mainForm), application_(application)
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
    TApplication& application_;
};

}  // namespace

TApplication::TApplication()
{
    Application = this;
}

TApplication::~TApplication()
{
    while (!forms_.empty()) {
        forms_.back().form.reset();
        forms_.back().forget();
        forms_.pop_back();
    }
    Application = nullptr;
}

// The program installs no start-up hook, so there is nothing to prepare.
void TApplication::Initialize() {}

void TApplication::SetTitle(const std::string& title)
{
    title_ = title;
}

void TApplication::Run()
{
    QWidget* const mainForm = MainForm();
    if (mainForm == nullptr || terminated_)
        return;
    mainForm->show();
    QEventLoop loop;
    runLoop_ = &loop;
    loop.exec();
}

void TApplication::Terminate()
{
    terminated_ = true;
    if (runLoop_)
        runLoop_->exit();
}

QWidget* TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().form.get();
}

void TApplication::Adopt(std::unique_ptr<QWidget> form, std::function<void()> forget)
{
    if (forms_.empty())
        new EndRunOnClose(form.get(), *this);
    forms_.push_back({std::move(form), std::move(forget)});
}

}  // namespace vcl
