#pragma once
// The true peak of decoded sound as libebur128 measures it (BS.1770: four times
// oversampled), for a fraction of its cost. libebur128's interpolation of every
// sample is the costliest part of a file's check, though it matters only where a new
// highest peak may lie. So each piece of sound is first interpolated here, with the
// same filter in single precision, which bounds from above what libebur128 would
// find in it; only a piece whose bound passes the highest peak so far goes to
// libebur128, fed the samples before it so that its filter runs as in one pass over
// the whole sound; and a piece whose highest sample times the interpolator's largest
// gain stays below that peak is not interpolated at all. The result is libebur128's,
// or short of it by 0.001 dB at most.

#include <cstddef>
#include <vector>

#include "audio/libraries/Handles.h"

namespace audio {

class TruePeakMeter {
public:
    TruePeakMeter(int channels, long sampleRate);

    // False for a format libebur128 refuses.
    bool IsValid() const { return state_ != nullptr; }
    // Interleaved samples, full scale at 1, following those added before.
    void Add(const float* samples, std::size_t frames);
    // The highest true peak of any channel so far, full scale at 1.
    double Peak() const { return peak_; }

private:
    double SampleBound(const float* samples, std::size_t frames) const;
    double Bound(const float* samples, std::size_t frames);
    void Measure(const float* samples, std::size_t frames);
    void Remember(const float* samples, std::size_t frames);

    int channels_;
    LoudnessState state_;
    // Where libebur128 oversamples by other than four, every piece goes to it.
    bool boundable_;
    std::vector<float> history_;  // the last frames added, as many as the filter reaches back
    std::vector<float> channel_;  // one channel's history and piece, in a row
    double peak_ = 0;
};

}  // namespace audio
