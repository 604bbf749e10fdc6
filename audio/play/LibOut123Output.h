#pragma once
// The system's sound through libout123, or libout123's silent test output.

#include <string>

#include "audio/SoundOutput.h"
#include "audio/libraries/Handles.h"

namespace audio {

class LibOut123Output final : public SoundOutput {
public:
    // What the system plays through: PulseAudio (or PipeWire's stand-in for it),
    // else ALSA; on Windows its own. The other modules Debian ships are left out:
    // OpenAL, for one, accepts a machine without any sound and then hangs on closing.
    static const char* const SystemModules;
    // libout123's built-in output into the void, as fast as it is fed.
    static const char* const SilentModules;

    // `modules`: libout123 module names to try in turn, comma-separated. Nothing is
    // loaded and no device opened before the first Start.
    explicit LibOut123Output(std::string modules = SystemModules);

    OutputResult Start(const PcmFormat& format) override;
    OutputResult Write(std::int16_t* samples, std::size_t frames) override;
    void Drain() override;
    void Stop() override;

private:
    std::string modules_;
    Output output_;  // a module found and kept open once a Start succeeded
    PcmFormat format_;
    bool started_ = false;
};

}  // namespace audio
