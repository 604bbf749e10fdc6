#include "audio/TruePeakMeter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace audio {

namespace {

// libebur128's interpolator below 96 kHz: a 49-tap windowed sinc that oversamples
// four times. Its taps fall into four phases: phase 0 gives the sample six back as
// it is, the others weigh the newest twelve samples.
constexpr int Factor = 4;
constexpr int Taps = 49;
constexpr std::size_t HistoryFrames = (Taps + Factor - 1) / Factor;  // 13
constexpr std::size_t PhaseTaps = 12;
constexpr long LargestBoundableRate = 96000;
// Above the rounding by which single precision may fall short of libebur128's
// double sums: the bound errs only upwards.
constexpr double BoundMargin = 1e-5;
// A piece that may hold a peak at most this much higher than the highest so far
// goes unmeasured: a steady tone would otherwise have every piece measured for a
// gain of millionths. The result may fall short by this share, 0.001 dB.
constexpr double Tolerance = 1e-4;
constexpr std::size_t Lanes = 8;

// Coefficient by delay, phases 1 to 3, as libebur128 makes them: j = 4 * delay + phase.
using Phase = std::array<float, PhaseTaps>;

std::array<Phase, Factor - 1> MakePhases()
{
    constexpr double Pi = 3.14159265358979323846;
    std::array<Phase, Factor - 1> phases{};
    for (int j = 0; j < Taps; ++j) {
        const double m = j - (Taps - 1) / 2.0;
        const double sinc = m == 0 ? 1.0 : std::sin(m * Pi / Factor) / (m * Pi / Factor);
        const double c = sinc * 0.5 * (1 - std::cos(2 * Pi * j / (Taps - 1)));
        if (j % Factor != 0)
            phases[static_cast<std::size_t>(j % Factor - 1)][static_cast<std::size_t>(j / Factor)] =
                static_cast<float>(c);
    }
    return phases;
}

const std::array<Phase, Factor - 1> Phases = MakePhases();

double PeakOf(const LoudnessState& state, int channels)
{
    double peak = 0;
    for (int channel = 0; channel < channels; ++channel) {
        double channelPeak = 0;
        if (ebur128_prev_true_peak(state.get(), static_cast<unsigned>(channel), &channelPeak) == EBUR128_SUCCESS)
            peak = std::max(peak, channelPeak);
    }
    return peak;
}

}  // namespace

TruePeakMeter::TruePeakMeter(int channels, long sampleRate)
    : channels_(channels),
      state_(NewLoudnessState(channels, sampleRate, EBUR128_MODE_TRUE_PEAK)),
      boundable_(sampleRate < LargestBoundableRate),
      history_(HistoryFrames * static_cast<std::size_t>(std::max(channels, 0)), 0.0f)
{
    // Peaks only: with no channel counted for loudness, libebur128 skips its
    // loudness filter.
    for (int channel = 0; state_ && channel < channels; ++channel)
        ebur128_set_channel(state_.get(), static_cast<unsigned>(channel), EBUR128_UNUSED);
}

void TruePeakMeter::Add(const float* samples, std::size_t frames)
{
    if (!state_ || frames == 0)
        return;
    if (!boundable_ || Bound(samples, frames) > peak_ * (1 + Tolerance))
        Measure(samples, frames);
    Remember(samples, frames);
}

// The highest of what libebur128 would give for this piece after the history: the
// samples themselves and the interpolated values of every phase, per channel. Each
// value is summed in eight lanes side by side, which compilers turn into vector
// instructions.
double TruePeakMeter::Bound(const float* samples, std::size_t frames)
{
    const auto channels = static_cast<std::size_t>(channels_);
    // Room for a last group of lanes beyond the piece, zeros that change no maximum.
    channel_.assign(HistoryFrames + frames + Lanes, 0.0f);
    std::array<float, Lanes> highest{};
    const auto keepHighest = [&highest](const std::array<float, Lanes>& values) {
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            const float value = std::fabs(values[lane]);
            highest[lane] = highest[lane] < value ? value : highest[lane];
        }
    };
    for (std::size_t c = 0; c < channels; ++c) {
        for (std::size_t i = 0; i < HistoryFrames; ++i)
            channel_[i] = history_[i * channels + c];
        for (std::size_t i = 0; i < frames; ++i)
            channel_[HistoryFrames + i] = samples[i * channels + c];
        for (const Phase& phase : Phases) {
            for (std::size_t i = 0; i < frames; i += Lanes) {
                const float* const newest = channel_.data() + HistoryFrames + i;
                std::array<float, Lanes> sums{};
                for (std::size_t delay = 0; delay < PhaseTaps; ++delay) {
                    const float* const source = newest - delay;
                    for (std::size_t lane = 0; lane < Lanes; ++lane)
                        sums[lane] += phase[delay] * source[lane];
                }
                keepHighest(sums);
            }
        }
        // The samples themselves, phase 0: from six samples back it would leave out
        // the piece's last six, which count for libebur128's sample peak.
        for (std::size_t i = 0; i < frames; i += Lanes) {
            std::array<float, Lanes> values{};
            std::copy_n(channel_.data() + HistoryFrames + i, Lanes, values.begin());
            keepHighest(values);
        }
    }
    return *std::max_element(highest.begin(), highest.end()) * (1 + BoundMargin);
}

// libebur128's own measure of the piece: first the history, whose peaks do not
// count, so that its filter holds what it would hold in one pass over the sound.
void TruePeakMeter::Measure(const float* samples, std::size_t frames)
{
    ebur128_add_frames_float(state_.get(), history_.data(), HistoryFrames);
    ebur128_add_frames_float(state_.get(), samples, frames);
    peak_ = std::max(peak_, PeakOf(state_, channels_));
}

void TruePeakMeter::Remember(const float* samples, std::size_t frames)
{
    const auto channels = static_cast<std::size_t>(channels_);
    const std::size_t kept = HistoryFrames - std::min(frames, HistoryFrames);
    std::copy(history_.end() - static_cast<std::ptrdiff_t>(kept * channels), history_.end(), history_.begin());
    const std::size_t taken = HistoryFrames - kept;
    std::copy(samples + (frames - taken) * channels, samples + frames * channels,
              history_.begin() + static_cast<std::ptrdiff_t>(kept * channels));
}

}  // namespace audio
