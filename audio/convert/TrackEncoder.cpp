#include "audio/convert/TrackEncoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <limits>

namespace audio {

namespace {

// The bit rates a Layer III frame header can name, by MPEG version; LAME encodes
// MPEG-2.5 at 64 kbit/s at most.
constexpr int Mpeg1Kbps[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int Mpeg2Kbps[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
constexpr int Mpeg25Kbps[] = {8, 16, 24, 32, 40, 48, 56, 64};

template <std::size_t Count>
int RateFrom(const int (&rates)[Count], const int kbps)
{
    if (kbps <= 0)
        return rates[Count - 1];  // a rate nobody knows is not undercut by the highest
    const int* const above = std::lower_bound(rates, rates + Count, kbps);
    return above != rates + Count ? *above : rates[Count - 1];
}

// Frames handed to LAME at once: its buffer bound below is per call.
constexpr std::size_t FramesPerCall = 4096;

MPEG_mode LameMode(const ChannelMode mode)
{
    switch (mode) {
    case ChannelMode::Mono: return MONO;
    case ChannelMode::JointStereo: return JOINT_STEREO;
    // LAME writes no dual-channel frames; two independent channels are what it has.
    case ChannelMode::DualChannel:
    case ChannelMode::Stereo: break;
    }
    return STEREO;
}

}  // namespace

int ConvertedKbps(const StreamFormat& form)
{
    switch (form.version) {
    case MpegVersion::Mpeg1: return RateFrom(Mpeg1Kbps, form.kbps);
    case MpegVersion::Mpeg2: return RateFrom(Mpeg2Kbps, form.kbps);
    case MpegVersion::Mpeg25: break;
    }
    return RateFrom(Mpeg25Kbps, form.kbps);
}

void TrackEncoder::LameCloser::operator()(lame_global_struct* lame) const noexcept
{
    lame_close(lame);
}

TrackEncoder::TrackEncoder(const StreamFormat& form)
    : channels_(form.mode == ChannelMode::Mono ? 1 : 2), sampleRate_(form.sampleRate)
{
    std::unique_ptr<lame_global_struct, LameCloser> lame(lame_init());
    if (!lame) {
        Fail("out of memory");
        return;
    }
    lame_global_flags* const gf = lame.get();
    // The samples come resampled already; LAME's own resampling stays off.
    const bool set = lame_set_num_channels(gf, channels_) == 0 && lame_set_in_samplerate(gf, sampleRate_) == 0 &&
                     lame_set_out_samplerate(gf, sampleRate_) == 0 && lame_set_mode(gf, LameMode(form.mode)) == 0 &&
                     lame_set_VBR(gf, vbr_off) == 0 && lame_set_brate(gf, ConvertedKbps(form)) == 0 &&
                     lame_set_bWriteVbrTag(gf, 1) == 0;
    // The program writes the one tag the copy gets itself.
    lame_set_write_id3tag_automatic(gf, 0);
    if (!set || lame_init_params(gf) < 0) {
        Fail("LAME does not encode this form");
        return;
    }
    // LAME's bound for one call: 1.25 bytes a sample and 7200 bytes more.
    buffer_.resize(FramesPerCall * 5 / 4 + 7200);
    lame_ = std::move(lame);
}

TrackEncoder::~TrackEncoder() = default;

bool TrackEncoder::Fail(const std::string& problem)
{
    problem_ = problem;
    lame_.reset();
    return false;
}

bool TrackEncoder::Hand(const int bytes, const platform::ByteWriter& write)
{
    if (bytes < 0)
        return Fail("LAME failed (" + std::to_string(bytes) + ")");
    return bytes == 0 || write(reinterpret_cast<const char*>(buffer_.data()), static_cast<std::size_t>(bytes));
}

bool TrackEncoder::Encode(const float* samples, std::size_t frames, const platform::ByteWriter& write)
{
    if (!lame_)
        return false;
    const int room = static_cast<int>(buffer_.size());
    while (frames > 0) {
        const std::size_t count = std::min(frames, FramesPerCall);
        const int n = static_cast<int>(count);
        const int bytes = channels_ == 2
                              ? lame_encode_buffer_interleaved_ieee_float(lame_.get(), samples, n, buffer_.data(), room)
                              : lame_encode_buffer_ieee_float(lame_.get(), samples, samples, n, buffer_.data(), room);
        if (!Hand(bytes, write))
            return false;
        samples += count * static_cast<std::size_t>(channels_);
        frames -= count;
    }
    return true;
}

bool TrackEncoder::Finish(const platform::ByteWriter& write, const platform::ByteRewriter& rewrite)
{
    if (!lame_ || !Hand(lame_encode_flush(lame_.get(), buffer_.data(), static_cast<int>(buffer_.size())), write))
        return false;
    // LAME kept the first frame's room for this and fills it in only now, when it knows
    // the frame count, the byte count and the encoder delay.
    const std::size_t infoBytes = lame_get_lametag_frame(lame_.get(), buffer_.data(), buffer_.size());
    if (infoBytes == 0 || infoBytes > buffer_.size())
        return Fail("LAME made no Info frame");
    return rewrite(0, reinterpret_cast<const char*>(buffer_.data()), infoBytes);
}

}  // namespace audio
