#include "widgets/WaitWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>

#include "widgets/Controls.h"
#include "widgets/Events.h"
#include "widgets/Window.h"

namespace widgets {

namespace {

// Shorter waits pass without a window flashing up; the window thread keeps serving
// events meanwhile all the same.
constexpr int UnseenMilliseconds = 300;
// Often enough for a bar that moves smoothly, seldom enough to cost nothing.
constexpr int PollMilliseconds = 50;
constexpr int BarSteps = 1000;

class WaitWindow final : public ModalWindow {
public:
    WaitWindow(const std::function<bool()>& done, const std::function<float()>& progress, const WaitTexts& texts)
        : ModalWindow(240, 200, 330, 135, texts.title), done_(done), progress_(progress)
    {
        text_ = new TextLine(this, 10, 10, 302, 16);
        text_->SetText(texts.text);
        bar_ = new ProgressBar(this, 10, 34, 302, 17, 0, BarSteps, 1);
        cancel_ = new Button(this, 118, 62, 86, 25, texts.cancel);
        cancel_->setDefault(true);
        OnEvent(cancel_, &QPushButton::clicked, [this] { Close(); });
        poll_.setInterval(PollMilliseconds);
        connect(&poll_, &QTimer::timeout, this, [this] { Follow(); });
    }

    bool Run()
    {
        Follow();
        if (ended_)
            return true;
        poll_.start();
        ShowModal();
        poll_.stop();
        return ended_;
    }

private:
    void Follow()
    {
        if (done_()) {
            ended_ = true;
            accept();
            return;
        }
        const float share = std::fmin(1.0F, std::fmax(0.0F, progress_()));
        bar_->SetPosition(static_cast<int>(std::lround(share * BarSteps)));
    }

    const std::function<bool()>& done_;
    const std::function<float()>& progress_;
    TextLine* text_;
    ProgressBar* bar_;
    Button* cancel_;
    QTimer poll_;
    bool ended_ = false;
};

// Serves events, without a window, until the work ends or a glance has passed.
bool EndsUnseen(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() >= UnseenMilliseconds)
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

}  // namespace

bool WaitFor(const std::function<bool()>& done, const std::function<float()>& progress, const WaitTexts& texts)
{
    if (EndsUnseen(done))
        return true;
    WaitWindow window(done, progress, texts);
    return window.Run();
}

}  // namespace widgets
