#include "tools/DemoTune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace demo {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int SampleRate = 44100;
constexpr int Steps = 16;        // eighth notes: two bars of four beats
constexpr double RingOut = 0.8;  // seconds the last note sounds after the bars
constexpr int HomeDegree = 7;    // the root an octave above the lowest degree
constexpr int HighestDegree = 11;

constexpr std::array<int, 7> Major = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> Minor = {0, 2, 3, 5, 7, 8, 10};

struct Style {
    double root = 220.0;  // Hz of degree 0
    const std::array<int, 7>* scale = &Major;
    double stepSeconds = 0.25;
};

// Twelve keys a fifth apart, then the same keys in the other mode, so that no two
// of the first 24 tunes share key and mode; the tempo, 90 to 159 beats a minute,
// moves on by 13 each time.
Style StyleOf(std::size_t index)
{
    Style style;
    const auto key = static_cast<int>(index * 7 % 12);
    style.root = 220.0 * std::pow(2.0, key / 12.0);
    style.scale = (index + index / 12) % 2 == 0 ? &Major : &Minor;
    const auto beatsPerMinute = static_cast<double>(90 + index * 13 % 70);
    style.stepSeconds = 30.0 / beatsPerMinute;
    return style;
}

double Frequency(const Style& style, int degree)
{
    const int semitones = (*style.scale)[static_cast<std::size_t>(degree % 7)] + 12 * (degree / 7);
    return style.root * std::pow(2.0, semitones / 12.0);
}

struct Note {
    double start = 0;   // seconds
    double length = 0;  // seconds until it has faded
    double frequency = 0;
    double level = 0;
    double decay = 0;   // per second
    int harmonics = 1;  // odd ones, softer as they rise: from a sine to a hollow reed
};

// A random walk over the scale that ends at home, holding a note now and then.
std::vector<Note> Melody(const Style& style, std::size_t index)
{
    std::minstd_rand random(static_cast<std::uint32_t>(index % 2147483646 + 1));
    constexpr std::array<int, 8> Moves = {-2, -1, -1, 0, 1, 1, 2, 3};
    std::vector<Note> notes;
    int degree = HomeDegree;
    for (int step = 0; step < Steps; ++step) {
        const bool last = step == Steps - 1;
        if (!last && step > 0 && random() % 6 == 0) {
            notes.back().length += style.stepSeconds;
            continue;
        }
        degree = last ? HomeDegree : std::clamp(degree + Moves[random() % Moves.size()], 0, HighestDegree);
        notes.push_back({step * style.stepSeconds, last ? style.stepSeconds + RingOut : style.stepSeconds,
                         2 * Frequency(style, degree), 0.32, last ? 2.5 : 4.0, 3});
    }
    return notes;
}

// A beat each: root and fifth, then the fourth and the fifth before the end.
std::vector<Note> Bass(const Style& style)
{
    constexpr std::array<int, 8> Degrees = {0, 4, 0, 4, 0, 4, 3, 4};
    std::vector<Note> notes;
    const double beat = 2 * style.stepSeconds;
    for (std::size_t i = 0; i < Degrees.size(); ++i)
        notes.push_back({static_cast<double>(i) * beat, beat, Frequency(style, Degrees[i]) / 2, 0.28, 3.0, 1});
    notes.push_back({static_cast<double>(Degrees.size()) * beat, RingOut, style.root / 2, 0.28, 2.5, 1});
    return notes;
}

void Play(const Note& note, std::vector<double>& mix)
{
    constexpr double Attack = 0.008;
    constexpr double Release = 0.02;  // at the end, so no note stops with a click
    const auto first = static_cast<std::size_t>(note.start * SampleRate);
    const auto count = static_cast<std::size_t>(note.length * SampleRate);
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double envelope = std::min({1.0, t / Attack, (note.length - t) / Release}) * std::exp(-note.decay * t);
        double wave = 0;
        for (int h = 1; h <= 2 * note.harmonics - 1; h += 2)
            wave += std::sin(2 * Pi * note.frequency * h * t) / (h * h);
        mix[first + i] += note.level * envelope * wave;
    }
}

}  // namespace

Pcm DemoTune(std::size_t index)
{
    const Style style = StyleOf(index);
    std::vector<double> mix(static_cast<std::size_t>((Steps * style.stepSeconds + RingOut) * SampleRate));
    for (const Note& note : Melody(style, index))
        Play(note, mix);
    for (const Note& note : Bass(style))
        Play(note, mix);

    Pcm pcm;
    pcm.sampleRate = SampleRate;
    pcm.channels = 1;
    pcm.samples.reserve(mix.size());
    for (const double value : mix)
        pcm.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0)));
    return pcm;
}

}  // namespace demo
