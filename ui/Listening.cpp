#include "ui/Listening.h"

#include <cmath>

#include "widgets/Events.h"

namespace ui {

namespace {

// Ten times a second is often enough for a clock of seconds.
constexpr int FollowMilliseconds = 100;

std::string MinutesAndSeconds(const double seconds)
{
    const long whole = std::lround(std::floor(std::max(0.0, seconds)));
    const long secondsPart = whole % 60;
    return std::to_string(whole / 60) + (secondsPart < 10 ? ":0" : ":") + std::to_string(secondsPart);
}

}  // namespace

Listening::Listening(audio::Player& player, std::function<void(const ListeningNews&)> tell, QObject* parent)
    : QObject(parent), player_(player), tell_(std::move(tell))
{
    follow_.setInterval(FollowMilliseconds);
    connect(&follow_, &QTimer::timeout, this, [this] { Follow(); });
}

std::size_t Listening::Add(widgets::Button* button, const Caption& caption, std::function<std::string()> source)
{
    const std::size_t number = buttons_.size();
    buttons_.push_back({button, caption, std::move(source)});
    ShowIdle(number);
    widgets::OnEvent(button, &QPushButton::clicked, [this, number] { OnPressed(number); });
    return number;
}

void Listening::OnPressed(const std::size_t button)
{
    if (playing_ == button) {
        Stop();
        return;
    }
    const std::string file = buttons_[button].source();
    if (file.empty())
        return;
    Stop();
    player_.Play(file);
    playing_ = button;
    follow_.start();
    Follow();
}

void Listening::Stop()
{
    if (!playing_)
        return;
    player_.Stop();
    follow_.stop();
    ShowIdle(*std::exchange(playing_, std::nullopt));
    tell_({});
}

void Listening::Follow()
{
    if (!playing_)
        return;
    const audio::PlayStatus status = player_.Status();
    const std::size_t button = *playing_;
    if (status.state == audio::PlayState::Playing) {
        buttons_[button].button->SetCaption("\u25A0 " + MinutesAndSeconds(status.positionSeconds) + " / " +
                                            MinutesAndSeconds(status.lengthSeconds));
        tell_({button, status.path, std::nullopt, {}});
        return;
    }
    // Finished or failed: the button offers its file again.
    follow_.stop();
    playing_.reset();
    ShowIdle(button);
    if (status.state == audio::PlayState::Failed)
        tell_({std::nullopt, {}, button, status.problemText});
    else
        tell_({});
}

void Listening::ShowIdle(const std::size_t button)
{
    buttons_[button].button->SetCaption(buttons_[button].caption.In(language_));
}

void Listening::ApplyLanguage(const Language language)
{
    language_ = language;
    for (std::size_t button = 0; button < buttons_.size(); ++button) {
        if (playing_ != button)
            ShowIdle(button);
    }
}

}  // namespace ui
