#pragma once
// EBU R 128 loudness of decoded sound, measured by libebur128 as the samples come.

#include <cstddef>
#include <optional>

#include "audio/Handles.h"

namespace audio {

struct Loudness {
    // Integrated loudness; minus infinity for silence, which the gates leave nothing of.
    double integratedLufs = 0;
    // The highest true peak of any channel; minus infinity for silence.
    double truePeakDbtp = 0;
};

class LoudnessMeter {
public:
    LoudnessMeter(int channels, long sampleRate);

    // False for a format libebur128 refuses; nothing is measured then.
    bool IsValid() const { return state_ != nullptr; }
    // Interleaved samples, full scale at 1.
    void Add(const float* samples, std::size_t frames);
    // The measurement of all samples added; nothing when invalid.
    std::optional<Loudness> Result() const;

private:
    LoudnessState state_;
    int channels_;
};

}  // namespace audio
