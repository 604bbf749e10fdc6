#include "audio/play/FilePlayer.h"

#include <chrono>
#include <exception>

#include "audio/play/LibOut123Output.h"
#include "audio/play/Playback.h"
#include "audio/play/PlaybackDecoding.h"
#include "audio/play/PlaybackSounding.h"

namespace audio {

namespace {

using namespace std::chrono_literals;

// How long one call to the output may take before the play fails because the sound
// server does not answer. A device waking from its power saving (a Bluetooth sink takes
// a second or two) or a busy machine stays well within it; a frozen server, or one
// that accepts the connection and never answers, holds libout123's calls for half a
// minute or more, and the user is told long before.
constexpr auto ServerSilentAfter = 5s;

// How long Stop waits for the output to drop its samples and let go. A working one
// does in milliseconds, even on a busy machine; the window waits no longer than this
// for one that does not.
constexpr auto LetGoPatience = 2s;

}  // namespace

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
    EndPlay();
    const auto playback = std::make_shared<Playback>(path, ServerSilentAfter);
    {
        const std::lock_guard<std::mutex> lock(playbackMutex_);
        playback_ = playback;
    }
    try {
        if (!output_)
            output_ = makeOutput_();
        // Each thread owns what it uses: the output thread may be left behind, and
        // outlive this player.
        sounding_ = std::thread([playback, output = output_] { SoundPlayback(*output, *playback); });
        decoding_ = std::thread([playback, path] { DecodeForPlayback(path, *playback); });
    } catch (const std::exception& error) {
        playback->NotBegun(error.what());
    }
}

void FilePlayer::Stop()
{
    const std::lock_guard<std::mutex> control(control_);
    EndPlay();
}

PlayStatus FilePlayer::Status() const
{
    const std::lock_guard<std::mutex> lock(playbackMutex_);
    return playback_ ? playback_->Status() : PlayStatus{};
}

void FilePlayer::EndPlay()
{
    if (!playback_)
        return;
    playback_->Stop();
    // At once: the decoding thread never waits on the output for longer than the
    // bound, and not at all once stopped. It has closed the file when it ends.
    if (decoding_.joinable())
        decoding_.join();
    if (!sounding_.joinable())
        return;
    if (playback_->WaitForOutputEnd(LetGoPatience)) {
        sounding_.join();
    } else {
        // The sound module that holds the thread's code stays loaded until the process
        // ends (platform::LoadedModule), so the thread can always run to its end.
        sounding_.detach();
        output_.reset();
    }
}

}  // namespace audio
