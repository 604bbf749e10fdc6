#pragma once
// Where the player's samples go: the system's sound, nowhere, or a recording in the
// tests. One playback at a time uses it, from the player's output thread; a thread
// that a call holds past the player's patience keeps its output to the end.

#include <cstddef>
#include <cstdint>
#include <string>

namespace audio {

// Signed 16-bit samples, the channels interleaved.
struct PcmFormat {
    long sampleRate = 0;
    int channels = 0;
};

struct OutputResult {
    bool ok = true;
    std::string problem;  // a few English words when not ok

    static OutputResult Failure(std::string problem) { return {false, std::move(problem)}; }
    explicit operator bool() const noexcept { return ok; }
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Readies the device for a playback in this format.
    virtual OutputResult Start(const PcmFormat& format) = 0;
    // Hands samples over, waiting while the device has no room for them. The output
    // may change them on the way, as libout123 converts in place.
    virtual OutputResult Write(std::int16_t* samples, std::size_t frames) = 0;
    // Waits until everything handed over has sounded: the end of a file.
    virtual void Drain() = 0;
    // Drops what has not sounded yet and lets the device go until the next Start.
    virtual void Stop() = 0;
};

}  // namespace audio
