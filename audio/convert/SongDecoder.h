#pragma once
// A song in any of the formats people keep music in, read by FFmpeg's libraries and
// handed out as blocks of interleaved float samples at the rate and channel count
// the caller asks for: resampled and mixed on the way, never held whole.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundTypes.h"
#include "audio/frames/ByteSource.h"

struct AVFrame;

namespace audio {

class SongDecoder {
public:
    // Reads the song in `bytes`, which outlives this. A rate or channel count of 0
    // keeps the song's own. Never throws: a song that cannot be read leaves IsOpen()
    // false and says why in Problem().
    SongDecoder(ByteSource& bytes, int sampleRate, int channels);
    ~SongDecoder();
    SongDecoder(const SongDecoder&) = delete;
    SongDecoder& operator=(const SongDecoder&) = delete;

    bool IsOpen() const { return open_; }
    // Why the song could not be opened or decoded on; empty while all went well.
    const std::string& Problem() const { return problem_; }

    // The song as its file holds it: the codec's name, its rate and channels.
    const Song& Source() const { return source_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // The title and artist its own tags name, whatever the container calls them.
    const SongTags& Tags() const { return tags_; }

    // The next samples, interleaved at SampleRate() and Channels(), full scale at 1,
    // each finite and within 4 (12 dB over full scale) whatever the file holds; false
    // at the end of the song or when it cannot be decoded on (Problem() says).
    // A block the codec cannot decode is passed over and counted.
    bool Next(std::vector<float>& samples);
    std::size_t DamagedBlocks() const { return damagedBlocks_; }
    // How far through the file the reading has come, from 0 to 1.
    float Progress() const;

private:
    struct Libraries;

    bool Open(int sampleRate, int channels);
    bool Fail(const std::string& problem);
    // Hands the decoder's next frame to the resampler; false at the end.
    bool DecodeMore(std::vector<float>& samples);
    bool ResampleFrom(const AVFrame& frame);
    bool Resample(const std::uint8_t** input, int inputFrames, std::vector<float>& samples);

    ByteSource& bytes_;
    std::uint64_t position_ = 0;
    std::unique_ptr<Libraries> libraries_;
    bool open_ = false;
    bool draining_ = false;  // the file's end was read; the decoder gives what it holds
    bool drained_ = false;   // ... and the resampler too
    std::string problem_;
    Song source_;
    SongTags tags_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::size_t damagedBlocks_ = 0;
};

}  // namespace audio
