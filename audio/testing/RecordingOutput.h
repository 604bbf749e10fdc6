#pragma once
// An output for tests that keeps everything played through it: the format and the
// samples of each playback, whether it sounded to its end or was stopped. It can take
// its time as a device does, so that a playback lasts as long as its sound.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "audio/SoundOutput.h"

namespace audio::testing {

struct Recording {
    PcmFormat format;
    std::vector<std::int16_t> samples;
    bool drained = false;  // sounded to its end
    bool stopped = false;  // the output was let go
};

class RecordingOutput final : public SoundOutput {
public:
    // inRealTime: each Write takes as long as its samples last.
    explicit RecordingOutput(bool inRealTime = false) : inRealTime_(inRealTime) {}

    OutputResult Start(const PcmFormat& format) override;
    OutputResult Write(std::int16_t* samples, std::size_t frames) override;
    void Drain() override;
    void Stop() override;

    std::vector<Recording> Recordings() const;
    // Waits until playback number `playback` (from 0) holds at least `frames`
    // frames, or gives up after `patience`; whether it got them.
    bool WaitForFrames(std::size_t playback, std::size_t frames, std::chrono::milliseconds patience) const;

private:
    const bool inRealTime_;
    mutable std::mutex mutex_;
    mutable std::condition_variable grown_;
    std::vector<Recording> recordings_;
};

}  // namespace audio::testing
