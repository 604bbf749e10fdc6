#pragma once
// Sound made up on the spot, for test fixtures and the demo game's tracks: no
// recording ships with the sources.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace demo {

// 16-bit PCM, the channels' samples interleaved.
struct Pcm {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// A sine tone at the given peak level (1 is full scale) in every channel.
Pcm Tone(double seconds, int sampleRate, int channels, double frequency = 440.0, double level = 0.5);

// A little tune: notes of a pentatonic scale with a soft attack and a decay, a bass
// line below them, the voices panned apart in stereo. The seed picks the notes, so
// tracks made from different seeds sound different; its loudest moments reach about
// `level`.
Pcm Tune(double seconds, int sampleRate, int channels, std::uint32_t seed = 1, double level = 0.5);

}  // namespace demo
