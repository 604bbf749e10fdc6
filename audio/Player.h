#pragma once
// Listening to a track, its backup copy or a chosen file: Play returns at once and
// the sound goes on on a thread of the player's own; the window asks for the status
// as it pleases, about ten times a second.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "audio/Playback.h"
#include "audio/SoundOutput.h"

namespace audio {

enum class PlayState { Idle, Playing, Finished, Failed };

struct PlayStatus {
    PlayState state = PlayState::Idle;
    std::string path;  // the file playing, or the one that finished or failed
    double positionSeconds = 0;
    double lengthSeconds = 0;  // 0 while not known
    PlayProblem problem = PlayProblem::None;
    std::string problemText;  // Failed: a few English words for the user
};

class Player {
public:
    using OutputMaker = std::function<std::unique_ptr<SoundOutput>()>;

    // The output is made at the first Play, so that a program that never plays
    // loads no sound module and opens no device; by default the system's sound.
    explicit Player(OutputMaker makeOutput = SystemSound);
    // Stops what plays.
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Stops what plays and starts the file from its start. Never throws; a file that
    // cannot be played ends as Failed with the reason.
    void Play(const std::string& path);
    // Returns once the sound has stopped and the file is closed, so that it may be
    // written at once. Idle afterwards.
    void Stop();
    PlayStatus Status() const;

    static std::unique_ptr<SoundOutput> SystemSound();

private:
    void Run(const std::string& path);
    void Update(const std::function<void(PlayStatus&)>& change);

    OutputMaker makeOutput_;
    std::unique_ptr<SoundOutput> output_;
    std::mutex control_;  // one Play or Stop at a time
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex statusMutex_;
    PlayStatus status_;
};

}  // namespace audio
