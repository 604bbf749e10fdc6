#include "audio/loudness/LoudnessMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "audio/libraries/Handles.h"
#include "audio/loudness/TruePeakMeter.h"
#include "tools/GeneratedSound.h"

namespace {

struct Sound {
    const char* name;
    long sampleRate;
    int channels;
    std::vector<float> samples;
};

std::vector<float> Floats(const demo::Pcm& pcm)
{
    std::vector<float> samples;
    for (const std::int16_t sample : pcm.samples)
        samples.push_back(static_cast<float>(sample) / 32768.0f);
    return samples;
}

// Sounds whose highest true peak lies between samples or on one, in one channel
// only, early, late, and where it depends on samples before it.
std::vector<Sound> Sounds()
{
    std::vector<Sound> sounds;
    sounds.push_back({"tune", 44100, 2, Floats(demo::Tune(4, 44100, 2, 7, 0.9))});
    sounds.push_back({"tone at 8 kHz mono", 8000, 1, Floats(demo::Tone(3, 8000, 1, 1234, 0.7))});
    std::mt19937 random(5);
    std::normal_distribution<float> noise(0.0f, 0.2f);
    std::vector<float> noisy(48000 * 2 * 3);
    for (float& sample : noisy)
        sample = std::clamp(noise(random), -1.0f, 1.0f);
    sounds.push_back({"noise", 48000, 2, noisy});
    // A square wave clipped at full scale overshoots between its samples.
    std::vector<float> square(44100 * 2 * 3);
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 2 / 37) % 2 == 0 ? 1.0f : -1.0f;
    sounds.push_back({"square", 44100, 2, square});
    // A step from a quiet piece up to the highest level: its overshoot, the highest
    // true peak, depends on the samples before the step, in a piece of its own
    // (pieces of 4410 frames) that is too quiet to be measured itself.
    std::vector<float> step(13230, 0.0f);
    for (std::size_t i = 0; i < 1000; ++i)
        step[i] = 0.6f * static_cast<float>(std::sin(i * 0.14));
    std::fill(step.begin() + 8808, step.begin() + 8820, 0.45f);
    std::fill(step.begin() + 8820, step.end(), 0.9f);
    sounds.push_back({"step after a quiet piece", 44100, 1, step});
    // A loud tone, then a quieter piece whose samples follow the signs of the
    // interpolator's middle phase, which lifts them by all of its gain (1.86): the
    // highest true peak lies in the quieter piece, above the tone's, which only a
    // bound that counts the whole gain lets through to be measured.
    std::vector<float> lifted(44100, 0.0f);
    for (std::size_t i = 0; i < 22050; ++i)
        lifted[i] = 0.9f * static_cast<float>(std::sin(i * 0.05));
    constexpr double Pi = 3.14159265358979323846;
    for (std::size_t i = 30000; i < 30049; ++i) {
        const double m = static_cast<double>(i - 30000) - 24.0 + 0.5;  // the middle phase's taps
        const double c = std::sin(m * Pi / 4) / (m * Pi / 4);
        lifted[i] = c >= 0 ? 0.5f : -0.5f;
    }
    sounds.push_back({"quieter piece lifted by the interpolator", 44100, 1, lifted});
    // The highest sample is the very last, in the left channel: no interpolated value
    // reaches it, only the sample peak.
    std::vector<float> last(44100 * 2, 0.0f);
    for (std::size_t i = 1; i < last.size(); i += 2)
        last[i] = 0.5f;
    last[last.size() - 2] = 0.6f;
    sounds.push_back({"highest at the end", 44100, 2, last});
    return sounds;
}

// libebur128 over the whole sound in one go, as the reference.
double OnePassTruePeak(const Sound& sound)
{
    const audio::LoudnessState state =
        audio::NewLoudnessState(sound.channels, sound.sampleRate, EBUR128_MODE_TRUE_PEAK);
    ebur128_add_frames_float(state.get(), sound.samples.data(), sound.samples.size() / sound.channels);
    double peak = 0;
    for (int channel = 0; channel < sound.channels; ++channel) {
        double channelPeak = 0;
        ebur128_true_peak(state.get(), static_cast<unsigned>(channel), &channelPeak);
        peak = std::max(peak, channelPeak);
    }
    return peak;
}

double OnePassLoudness(const Sound& sound)
{
    const audio::LoudnessState state = audio::NewLoudnessState(sound.channels, sound.sampleRate, EBUR128_MODE_I);
    ebur128_add_frames_float(state.get(), sound.samples.data(), sound.samples.size() / sound.channels);
    double loudness = 0;
    ebur128_loudness_global(state.get(), &loudness);
    return loudness;
}

// Hands the sound over in pieces of the given sizes, round and round.
void InPieces(const Sound& sound, const std::vector<std::size_t>& sizes,
              const std::function<void(const float*, std::size_t)>& add)
{
    const std::size_t frames = sound.samples.size() / sound.channels;
    std::size_t next = 0;
    for (std::size_t at = 0; at < frames; ++next) {
        const std::size_t size = std::min(sizes[next % sizes.size()], frames - at);
        add(sound.samples.data() + at * sound.channels, size);
        at += size;
    }
}

// Whatever pieces the sound comes in, and whichever of them the bound lets pass,
// the true peak is libebur128's own over the whole sound: never above it, and below
// by a ten-thousandth (0.001 dB) at most.
TEST(TruePeakMeterTest, GivesLibebur128sPeakOfTheWholeSound)
{
    const std::vector<std::vector<std::size_t>> piecings = {{16384}, {1, 5, 12, 13, 14, 700}, {4410}};
    for (const Sound& sound : Sounds()) {
        const double expected = OnePassTruePeak(sound);
        for (const std::vector<std::size_t>& sizes : piecings) {
            audio::TruePeakMeter meter(sound.channels, sound.sampleRate);
            ASSERT_TRUE(meter.IsValid());
            InPieces(sound, sizes, [&](const float* samples, std::size_t frames) { meter.Add(samples, frames); });
            EXPECT_LE(meter.Peak(), expected) << sound.name << ", pieces of " << sizes[0] << " frames first";
            EXPECT_NEAR(meter.Peak(), expected, expected * 1e-4)
                << sound.name << ", pieces of " << sizes[0] << " frames first";
        }
    }
}

TEST(LoudnessMeterTest, GivesLibebur128sLoudnessAndPeakOfTheWholeSound)
{
    for (const Sound& sound : Sounds()) {
        audio::LoudnessMeter meter(sound.channels, sound.sampleRate);
        InPieces(sound, {1152}, [&](const float* samples, std::size_t frames) { meter.Add(samples, frames); });
        const std::optional<audio::Loudness> loudness = meter.Result();
        ASSERT_TRUE(loudness) << sound.name;
        EXPECT_EQ(loudness->integratedLufs, OnePassLoudness(sound)) << sound.name;
        EXPECT_NEAR(loudness->truePeakDbtp, 20 * std::log10(OnePassTruePeak(sound)), 0.001) << sound.name;
    }
}

// Only the sanitizer run can judge this one: the threads of a meter dropped before its
// result end without a leak, a race or a touch of freed memory.
TEST(LoudnessMeterTest, DroppedBeforeItsResultEndsCleanlyUnderTheSanitizers)
{
    const Sound sound = Sounds().front();
    audio::LoudnessMeter meter(sound.channels, sound.sampleRate);
    InPieces(sound, {1152}, [&](const float* samples, std::size_t frames) { meter.Add(samples, frames); });
    // Abandoned: the destructor drops what was not measured yet, and returns.
}

}  // namespace
