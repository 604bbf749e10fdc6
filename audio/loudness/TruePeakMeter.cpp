#include "audio/loudness/TruePeakMeter.h"

#include <algorithm>
#include <cmath>

#include "audio/loudness/PeakKernels.h"

namespace audio {

namespace {

// libebur128's interpolator below 96 kHz keeps the newest 13 samples in its delay
// line: as many fed before a piece make it hold what one pass would hold there.
constexpr std::size_t HistoryFrames = 13;
constexpr long LargestBoundableRate = 96000;
// Above the rounding by which single precision may fall short of libebur128's
// double sums: the bound errs only upwards.
constexpr double BoundMargin = 1e-5;
// A piece that may hold a peak at most this much higher than the highest so far
// goes unmeasured: a steady tone would otherwise have every piece measured for a
// gain of millionths. The result may fall short by this share, 0.001 dB.
constexpr double Tolerance = 1e-4;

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
    const double highestSoFar = peak_ * (1 + Tolerance);
    // Most pieces of music lie well below the loudest moment: where even the
    // interpolator's largest gain over the piece's own highest sample cannot pass
    // the highest peak so far, neither the bound nor libebur128 need look at it.
    const bool belowSoFar = boundable_ && SampleBound(samples, frames) <= highestSoFar;
    if (!belowSoFar && (!boundable_ || Bound(samples, frames) > highestSoFar))
        Measure(samples, frames);
    Remember(samples, frames);
}

// Above every value the interpolator can make of the piece, the history it reaches
// back into included: their highest magnitude times its largest gain.
double TruePeakMeter::SampleBound(const float* samples, std::size_t frames) const
{
    float highest = 0;
    for (const float sample : history_)
        highest = std::max(highest, std::fabs(sample));
    const std::size_t count = frames * static_cast<std::size_t>(channels_);
    for (std::size_t i = 0; i < count; ++i)
        highest = std::max(highest, std::fabs(samples[i]));
    return static_cast<double>(highest) * InterpolationGain() * (1 + BoundMargin);
}

// The highest of what libebur128 would give for this piece after the history: the
// samples themselves and the interpolated values of every phase, per channel.
double TruePeakMeter::Bound(const float* samples, std::size_t frames)
{
    const auto channels = static_cast<std::size_t>(channels_);
    const PeakKernel highestOf = PeakKernels().front().kernel;
    channel_.assign(HistoryFrames + frames + PeakKernelOverrun, 0.0f);
    float highest = 0;
    for (std::size_t c = 0; c < channels; ++c) {
        for (std::size_t i = 0; i < HistoryFrames; ++i)
            channel_[i] = history_[i * channels + c];
        for (std::size_t i = 0; i < frames; ++i)
            channel_[HistoryFrames + i] = samples[i * channels + c];
        highest = std::max(highest, highestOf(channel_.data() + HistoryFrames, frames));
    }
    return highest * (1 + BoundMargin);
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
