#pragma once
// EBU R 128 loudness and true peak of decoded sound, measured by libebur128 as the
// samples come: the integrated loudness and the true peak each on a thread of their
// own, beside the decoding, so that the check takes little longer than the decoding.

#include <cstddef>
#include <memory>
#include <optional>

#include "audio/SoundTypes.h"
#include "audio/libraries/Handles.h"
#include "audio/loudness/PieceWorker.h"
#include "audio/loudness/TruePeakMeter.h"

namespace audio {

class LoudnessMeter {
public:
    LoudnessMeter(int channels, long sampleRate);
    // Stops measuring at once when no result was asked for: an abandoned check.
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter&) = delete;
    LoudnessMeter& operator=(const LoudnessMeter&) = delete;

    // False for a format libebur128 refuses; nothing is measured then.
    bool IsValid() const { return integrated_ && truePeak_.IsValid(); }
    // Interleaved samples, full scale at 1.
    void Add(const float* samples, std::size_t frames);
    // The measurement of all samples added, once measured; nothing when invalid.
    // Call once, after the last Add.
    std::optional<Loudness> Result();

private:
    void HandOver();

    int channels_;
    LoudnessState integrated_;
    TruePeakMeter truePeak_;
    std::shared_ptr<Piece> filling_;
    // Last: they go first, before the measurements they work on.
    std::unique_ptr<PieceWorker> integratedWorker_;
    std::unique_ptr<PieceWorker> truePeakWorker_;
};

}  // namespace audio
