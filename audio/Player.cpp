/*
 * Runs PlayFile on a thread of its own and turns what comes back into a PlayStatus. Play and Stop
 * take turns under control_, while the status is read and changed under statusMutex_. The running
 * thread is told to end through stop_, which Play clears again once the old thread has been
 * joined.
 */
#include "audio/Player.h"

#include <exception>
#include <system_error>

#include "audio/LibOut123Output.h"

namespace audio {

Player::Player(OutputMaker makeOutput) : makeOutput_(std::move(makeOutput)) {}

Player::~Player()
{
    // Joins the thread while the members it uses still exist; destroying a joinable std::thread
    // would end the program.
    Stop();
}

std::unique_ptr<SoundOutput> Player::SystemSound()
{
    return std::make_unique<LibOut123Output>();
}

void Player::Play(const std::string& path)
{
    const std::lock_guard<std::mutex> control(control_);
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    // Only after the join: cleared earlier, the old thread could miss the request and play on.
    stop_ = false;
    Update([&](PlayStatus& status) {
        status = PlayStatus{};
        status.state = PlayState::Playing;
        status.path = path;
    });
    try {
        // If the maker throws, output_ stays empty and the next Play tries again.
        if (!output_)
            output_ = makeOutput_();
        thread_ = std::thread(&Player::Run, this, path);
    } catch (const std::exception& error) {
        Update([&](PlayStatus& status) {
            status.state = PlayState::Failed;
            status.problem = PlayProblem::NoSound;
            status.problemText = error.what();
        });
    }
}

void Player::Stop()
{
    const std::lock_guard<std::mutex> control(control_);
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    Update([](PlayStatus& status) {
        // Only a play that was cut off is reset; how a finished or failed one ended can still be
        // read.
        if (status.state == PlayState::Playing)
            status = PlayStatus{};
    });
}

PlayStatus Player::Status() const
{
    const std::lock_guard<std::mutex> lock(statusMutex_);
    // A copy, so what the caller holds does not change while playing goes on.
    return status_;
}

void Player::Update(const std::function<void(PlayStatus&)>& change)
{
    const std::lock_guard<std::mutex> lock(statusMutex_);
    change(status_);
}

void Player::Run(const std::string& path)
{
    PlaybackOutcome outcome{PlaybackEnd::Failed, PlayProblem::NoSound, {}};
    try {
        outcome = PlayFile(path, *output_, stop_, [this](double position, double length) {
            Update([&](PlayStatus& status) {
                status.positionSeconds = position;
                status.lengthSeconds = length;
            });
        });
    } catch (const std::exception& error) {
        outcome.reason = error.what();
    }
    Update([&](PlayStatus& status) {
        switch (outcome.end) {
        case PlaybackEnd::Finished:
            // What sounded is the length, whatever the headers made of it.
            status.state = PlayState::Finished;
            // With an estimate of 200 s and 180 s played, position and length both end at 180.
            status.lengthSeconds = status.positionSeconds;
            break;
        case PlaybackEnd::Stopped: break;  // Stop makes it Idle
        case PlaybackEnd::Failed:
            status.state = PlayState::Failed;
            status.problem = outcome.problem;
            status.problemText = ProblemText(outcome.problem, outcome.reason);
            break;
        }
    });
}

}  // namespace audio
