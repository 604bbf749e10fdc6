#pragma once
// The player: each file decoded on a thread of the player's own, into an output made
// at the first Play.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "audio/Player.h"
#include "audio/SoundOutput.h"

namespace audio {

class FilePlayer final : public Player {
public:
    // The output is made at the first Play, so that a program that never plays
    // loads no sound module and opens no device; by default the system's sound.
    explicit FilePlayer(OutputMaker makeOutput = SystemSound);
    // Stops what plays.
    ~FilePlayer() override;
    FilePlayer(const FilePlayer&) = delete;
    FilePlayer& operator=(const FilePlayer&) = delete;

    void Play(const std::string& path) override;
    void Stop() override;
    PlayStatus Status() const override;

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
