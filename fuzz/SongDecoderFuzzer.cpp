// The converter's reading of any bytes: FFmpeg's demuxers and decoders on a song a
// user picked, through the program's byte source. Whatever the bytes, the samples
// come in whole frames of the channels asked for, every one finite and within the
// range a mixed-down song can reach, and the reading ends.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/convert/SongDecoder.h"
#include "audio/frames/ByteSource.h"

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

// What a song's samples may reach before the encoder.
constexpr float LoudestSample = 4.0F;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    audio::MemoryBytes source(bytes);
    // The track's usual form, so that resampling and mixing are fuzzed too.
    audio::SongDecoder decoder(source, 44100, 2);
    if (!decoder.IsOpen()) {
        Require(!decoder.Problem().empty());
        return 0;
    }
    Require(decoder.SampleRate() == 44100 && decoder.Channels() == 2);
    Require(decoder.Source().sampleRate > 0 && decoder.Source().channels > 0);
    std::vector<float> samples;
    while (decoder.Next(samples)) {
        Require(!samples.empty() && samples.size() % 2 == 0);
        for (const float sample : samples)
            Require(std::isfinite(sample) && std::fabs(sample) <= LoudestSample);
        const float progress = decoder.Progress();
        Require(progress >= 0 && progress <= 1);
    }
    return 0;
}
