/*
 * Computes sound sample by sample from formulas. Tone and Tune both take a zeroed buffer of the
 * right length from Silence, then overwrite it frame by frame, passing each value through
 * ToSample. The random generator is local to Tune and seeded by its caller, so equal arguments
 * give equal sound.
 */
#include "tools/GeneratedSound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace demo {

namespace {

constexpr double Pi = 3.14159265358979323846;

Pcm Silence(double seconds, int sampleRate, int channels)
{
    Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = channels;
    // A negative length counts as zero. Half a second at 44100 Hz is 22050 frames, which in stereo
    // makes 44100 samples.
    const auto frames = static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * sampleRate));
    pcm.samples.assign(frames * static_cast<std::size_t>(channels), 0);
    return pcm;
}

std::int16_t ToSample(double value)
{
    // Clamping comes first so that too loud a value stays at 32767 or -32767 instead of
    // overflowing 16 bits.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

// A plucked-sounding note: fundamental and two overtones, 5 ms attack, exponential decay.
double Note(double frequency, double t)
{
    const double attack = std::min(1.0, t / 0.005);
    const double decay = std::exp(-3.0 * t);
    const double w = 2 * Pi * frequency * t;
    // 1.5 is the sum of the three weights, which keeps the note within -1 and 1.
    return attack * decay * (std::sin(w) + 0.35 * std::sin(2 * w) + 0.15 * std::sin(3 * w)) / 1.5;
}

}  // namespace

Pcm Tone(double seconds, int sampleRate, int channels, double frequency, double level)
{
    Pcm pcm = Silence(seconds, sampleRate, channels);
    const std::size_t frames = pcm.Frames();
    for (std::size_t i = 0; i < frames; ++i) {
        const std::int16_t sample =
            ToSample(level * std::sin(2 * Pi * frequency * static_cast<double>(i) / sampleRate));
        std::fill_n(pcm.samples.begin() + static_cast<std::ptrdiff_t>(i) * channels, channels, sample);
    }
    return pcm;
}

Pcm Tune(double seconds, int sampleRate, int channels, std::uint32_t seed, double level)
{
    // A major pentatonic scale over two octaves from A3, and a bass an octave and a fifth down.
    constexpr std::array<double, 10> Scale = {220.0, 247.5, 277.2, 330.0, 371.25, 440.0, 495.0, 554.4, 660.0, 742.5};
    constexpr double NoteSeconds = 0.25;
    constexpr int NotesPerBar = 8;
    constexpr int Bars = 4;  // the tune's length before it repeats

    // Seed 0 gives the same tune as seed 1. The melody is drawn before the bass, and changing the
    // order or number of draws changes the tune of a given seed.
    std::minstd_rand random(seed == 0 ? 1 : seed);
    std::array<double, NotesPerBar * Bars> melody{};
    for (double& note : melody)
        note = Scale[random() % Scale.size()];
    std::array<double, Bars> bass{};
    for (double& note : bass)
        note = Scale[random() % 5] / 3.0;

    Pcm pcm = Silence(seconds, sampleRate, channels);
    const std::size_t frames = pcm.Frames();
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // At t = 2.6 s the step is 10, 0.1 s into its note, and the bar is 1, 0.6 s into its bass
        // note. Melody and bass both start over after 32 steps, or 8 s.
        const auto step = static_cast<std::size_t>(t / NoteSeconds);
        const double inNote = t - static_cast<double>(step) * NoteSeconds;
        const double lead = Note(melody[step % melody.size()], inNote);
        const std::size_t bar = step / NotesPerBar;
        const double inBar = t - static_cast<double>(bar * NotesPerBar) * NoteSeconds;
        const double low = Note(bass[bar % bass.size()], inBar);
        // Each mix's weights add up to 1, so no channel exceeds `level`.
        const double left = level * (0.7 * lead + 0.3 * low);
        const double right = level * (0.45 * lead + 0.55 * low);
        auto frame = pcm.samples.begin() + static_cast<std::ptrdiff_t>(i) * channels;
        if (channels == 1) {
            *frame = ToSample(level * (0.6 * lead + 0.4 * low));
        } else {
            frame[0] = ToSample(left);
            frame[1] = ToSample(right);
            // Channels past the second get the mean of both sides; in stereo this range is empty.
            std::fill(frame + 2, frame + channels, ToSample((left + right) / 2));
        }
    }
    return pcm;
}

}  // namespace demo
