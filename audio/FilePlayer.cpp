/*
 * Plays one file at a time on a worker thread and keeps a status that other threads can read
 * meanwhile. Play and Stop end the earlier worker before they go on, by raising stop_ and joining.
 * The worker takes statusMutex_ but not control_, so control_ can be held during the join. The
 * output is kept from one Play to the next.
 */
#include "audio/FilePlayer.h"

#include <exception>
#include <system_error>

#include "audio/LibOut123Output.h"
#include "audio/Playback.h"

namespace audio {

FilePlayer::FilePlayer(OutputMaker makeOutput) : makeOutput_(std::move(makeOutput)) {}

FilePlayer::~FilePlayer()
{
    Stop();
}

std::unique_ptr<SoundOutput> FilePlayer::SystemSound()
{
    return std::make_unique<LibOut123Output>();
}

void FilePlayer::Play(const std::string& path)
{
    const std::lock_guard<std::mutex> control(control_);
    stop_ = true;
    // A worker that ended by itself is still joinable, and assigning over a joinable std::thread
    // ends the program.
    if (thread_.joinable())
        thread_.join();
    stop_ = false;
    // Set before the thread starts, so that the worker's own reports come later and are not
    // overwritten.
    Update([&](PlayStatus& status) {
        status = PlayStatus{};
        status.state = PlayState::Playing;
        status.path = path;
    });
    try {
        if (!output_)
            output_ = makeOutput_();
        thread_ = std::thread(&FilePlayer::Run, this, path);
    } catch (const std::exception& error) {
        Update([&](PlayStatus& status) {
            status.state = PlayState::Failed;
            status.problem = PlayProblem::NoSound;
            status.problemText = error.what();
        });
    }
}

void FilePlayer::Stop()
{
    const std::lock_guard<std::mutex> control(control_);
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    // The worker leaves Playing in place when stopped; a Finished or Failed status stays readable.
    Update([](PlayStatus& status) {
        if (status.state == PlayState::Playing)
            status = PlayStatus{};
    });
}

PlayStatus FilePlayer::Status() const
{
    const std::lock_guard<std::mutex> lock(statusMutex_);
    return status_;
}

void FilePlayer::Update(const std::function<void(PlayStatus&)>& change)
{
    // The change runs under the lock, so it must not call Status or Update.
    const std::lock_guard<std::mutex> lock(statusMutex_);
    change(status_);
}

void FilePlayer::Run(const std::string& path)
{
    // Stands if PlayFile throws, so an exception shows up as Failed with NoSound.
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
