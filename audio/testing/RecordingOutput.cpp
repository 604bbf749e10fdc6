/*
 * Opens a new recording at each Start and appends what Write brings to the newest one. Start must
 * therefore come before Write and Drain, while Stop may come without it. A mutex guards the list,
 * so a test can copy it or wait for frames while another thread plays.
 */
#include "audio/testing/RecordingOutput.h"

#include <thread>

namespace audio::testing {

OutputResult RecordingOutput::Start(const PcmFormat& format)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    recordings_.push_back({format, {}, false, false});
    return {};
}

OutputResult RecordingOutput::Write(std::int16_t* samples, std::size_t frames)
{
    std::chrono::duration<double> lasts{0};
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        Recording& recording = recordings_.back();
        recording.samples.insert(recording.samples.end(), samples,
                                 samples + frames * static_cast<std::size_t>(recording.format.channels));
        lasts = std::chrono::duration<double>(static_cast<double>(frames) / recording.format.sampleRate);
    }
    // Waking and sleeping come after the lock is released, so that readers are not held up for the
    // length of the sound: 441 frames at 44100 Hz last 10 ms.
    grown_.notify_all();
    if (inRealTime_)
        std::this_thread::sleep_for(lasts);
    return {};
}

void RecordingOutput::Drain()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    recordings_.back().drained = true;
}

void RecordingOutput::Stop()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!recordings_.empty())
        recordings_.back().stopped = true;
}

std::vector<Recording> RecordingOutput::Recordings() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return recordings_;
}

bool RecordingOutput::WaitForFrames(std::size_t playback, std::size_t frames, std::chrono::milliseconds patience) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return grown_.wait_for(lock, patience, [&] {
        if (playback >= recordings_.size())
            return false;
        // Looked up afresh at each wake, since a Start in between may have moved the recordings in
        // memory.
        const Recording& recording = recordings_[playback];
        return recording.samples.size() >= frames * static_cast<std::size_t>(recording.format.channels);
    });
}

}  // namespace audio::testing
