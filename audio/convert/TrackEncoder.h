#pragma once
// MPEG audio Layer III in a track's form, made by LAME from float samples at the
// form's rate and channel count, and written out as it is made. LAME's Info frame
// comes first, filled in at the end with the exact length, the encoder delay and the
// padding, so that players trim the song to its own length.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundTypes.h"
#include "platform/FileServices.h"

struct lame_global_struct;

namespace audio {

// The constant bit rate of a copy in `form`: the form's own, or the next a Layer III
// frame of its MPEG version can name above it, or the highest there is.
int ConvertedKbps(const StreamFormat& form);

class TrackEncoder {
public:
    // Raises nothing: a form LAME refuses leaves IsReady() false with Problem() set.
    explicit TrackEncoder(const StreamFormat& form);
    ~TrackEncoder();
    TrackEncoder(const TrackEncoder&) = delete;
    TrackEncoder& operator=(const TrackEncoder&) = delete;

    bool IsReady() const { return lame_ != nullptr; }
    const std::string& Problem() const { return problem_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }

    // Encodes interleaved samples at the form's rate and channel count and writes
    // what LAME gives back; false when LAME or the write fails.
    bool Encode(const float* samples, std::size_t frames, const platform::ByteWriter& write);
    // Writes LAME's last frames, then the finished Info frame over the first frame's
    // place; false when LAME or a write fails.
    bool Finish(const platform::ByteWriter& write, const platform::ByteRewriter& rewrite);

private:
    bool Fail(const std::string& problem);
    bool Hand(int bytes, const platform::ByteWriter& write);

    struct LameCloser {
        void operator()(lame_global_struct* lame) const noexcept;
    };
    std::unique_ptr<lame_global_struct, LameCloser> lame_;
    std::string problem_;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::vector<unsigned char> buffer_;
};

}  // namespace audio
