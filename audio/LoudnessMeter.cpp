/*
 * Feeds samples to libebur128 and reads back loudness and true peak. If the state could not be
 * made, Add does nothing and Result returns nothing.
 */
#include "audio/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace audio {

// Both modes are needed: Result asks for the integrated loudness and the true peak.
LoudnessMeter::LoudnessMeter(int channels, long sampleRate)
    : state_(NewLoudnessState(channels, sampleRate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK)), channels_(channels)
{
}

void LoudnessMeter::Add(const float* samples, std::size_t frames)
{
    if (state_)
        ebur128_add_frames_float(state_.get(), samples, frames);
}

std::optional<Loudness> LoudnessMeter::Result() const
{
    if (!state_)
        return std::nullopt;
    Loudness loudness;
    if (ebur128_loudness_global(state_.get(), &loudness.integratedLufs) != EBUR128_SUCCESS)
        return std::nullopt;
    double peak = 0;
    for (int channel = 0; channel < channels_; ++channel) {
        double channelPeak = 0;
        if (ebur128_true_peak(state_.get(), static_cast<unsigned>(channel), &channelPeak) != EBUR128_SUCCESS)
            return std::nullopt;
        peak = std::max(peak, channelPeak);
    }
    // libebur128 gives the peak as a linear factor: 1 becomes 0 dBTP and 0.5 about -6.02. Silence
    // is set apart, as 0 has no logarithm.
    loudness.truePeakDbtp = peak > 0 ? 20 * std::log10(peak) : -std::numeric_limits<double>::infinity();
    return loudness;
}

}  // namespace audio
