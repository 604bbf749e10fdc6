#pragma once
// The player: each file decoded on a thread of its own and sounded on another, the
// one that calls the output, into an output made at the first Play. Nothing the
// player offers waits on the sound server for longer than a short bound.

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "audio/Player.h"
#include "audio/SoundOutput.h"

namespace audio {

class Playback;

class FilePlayer final : public Player {
public:
    // The output is made at the first Play, so that a program that never plays
    // loads no sound module and opens no device; by default the system's sound.
    explicit FilePlayer(OutputMaker makeOutput = SystemSound);
    // Stops what plays, as Stop does.
    ~FilePlayer() override;
    FilePlayer(const FilePlayer&) = delete;
    FilePlayer& operator=(const FilePlayer&) = delete;

    void Play(const std::string& path) override;
    // Returns once the file is closed and the sound has stopped. An output that a
    // sound server holds past a short bound is left to its thread, which ends by itself
    // once the call returns; the next Play makes a fresh one.
    void Stop() override;
    PlayStatus Status() const override;

    static std::unique_ptr<SoundOutput> SystemSound();

private:
    void EndPlay();

    OutputMaker makeOutput_;
    std::mutex control_;  // one Play or Stop at a time
    // Shared with the output thread, which may outlive this player.
    std::shared_ptr<SoundOutput> output_;
    std::thread decoding_;
    std::thread sounding_;
    mutable std::mutex playbackMutex_;  // guards playback_ for Status, which never waits for control_
    std::shared_ptr<Playback> playback_;
};

}  // namespace audio
