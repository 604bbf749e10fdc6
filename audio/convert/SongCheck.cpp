/*
 * Decodes a song block by block in its own rate and channel count, feeding each block to the
 * loudness meter and counting its frames, then returns the source's form with the measured length,
 * loudness and number of damaged blocks.
 */
#include "audio/convert/SongCheck.h"

#include <vector>

#include "audio/convert/SongDecoder.h"
#include "audio/loudness/LoudnessMeter.h"

namespace audio {

std::optional<SongFound> CheckSong(ByteSource& bytes, const std::atomic<bool>& abandon, CheckProgress* progress)
{
    // Zeros keep the song's own rate and channels, so the length below is in source frames: 441000
    // of them at 44100 Hz make 10 seconds.
    SongDecoder decoder(bytes, 0, 0);
    if (!decoder.IsOpen())
        return std::nullopt;
    const int channels = decoder.Channels();
    LoudnessMeter meter(channels, decoder.SampleRate());
    std::vector<float> samples;
    std::int64_t frames = 0;
    while (decoder.Next(samples)) {
        if (abandon.load(std::memory_order_relaxed))
            return std::nullopt;
        const std::size_t count = samples.size() / static_cast<std::size_t>(channels);
        frames += static_cast<std::int64_t>(count);
        meter.Add(samples.data(), count);
        if (progress != nullptr)
            progress->store(decoder.Progress(), std::memory_order_relaxed);
    }
    // A song the codec stops on partway is one the conversion would stop on too.
    if (frames == 0 || !decoder.Problem().empty())
        return std::nullopt;
    SongFound found{decoder.Source(), meter.Result()};
    found.song.decoded = Length{frames, static_cast<double>(frames) / decoder.SampleRate()};
    found.song.damagedBlocks = decoder.DamagedBlocks();
    return found;
}

}  // namespace audio
