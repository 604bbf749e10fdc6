#include "audio/convert/SongDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace audio {

namespace {

// What a hostile file may make the decoder do: more would only be a way to tie up
// memory and time, as no song needs it.
constexpr int MostChannels = 32;
constexpr int HighestRate = 768000;
constexpr int ReadBlockBytes = 64 * 1024;
// Lossy decoders overshoot full scale a little; a damaged song may decode to
// anything, and the encoder turns samples into integers that must not overflow.
constexpr float LoudestSample = 4.0F;

struct FormatCloser {
    void operator()(AVFormatContext* format) const noexcept { avformat_close_input(&format); }
};
struct CodecCloser {
    void operator()(AVCodecContext* codec) const noexcept { avcodec_free_context(&codec); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const noexcept { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const noexcept { av_frame_free(&frame); }
};
struct ResamplerFreer {
    void operator()(SwrContext* resampler) const noexcept { swr_free(&resampler); }
};
// The I/O context and the buffer it holds, which FFmpeg may have replaced meanwhile.
struct InputCloser {
    void operator()(AVIOContext* input) const noexcept
    {
        av_freep(&input->buffer);
        avio_context_free(&input);
    }
};

std::string ErrorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// The names people know the codecs by.
std::string CodecName(const AVCodecID id)
{
    switch (id) {
    case AV_CODEC_ID_FLAC: return "FLAC";
    case AV_CODEC_ID_VORBIS: return "Ogg Vorbis";
    case AV_CODEC_ID_OPUS: return "Opus";
    case AV_CODEC_ID_AAC:
    case AV_CODEC_ID_AAC_LATM: return "AAC";
    case AV_CODEC_ID_ALAC: return "ALAC";
    case AV_CODEC_ID_MP1: return "MPEG Layer I";
    case AV_CODEC_ID_MP2: return "MPEG Layer II";
    case AV_CODEC_ID_MP3: return "MPEG Layer III";
    case AV_CODEC_ID_WMAV1:
    case AV_CODEC_ID_WMAV2:
    case AV_CODEC_ID_WMAPRO:
    case AV_CODEC_ID_WMALOSSLESS: return "WMA";
    case AV_CODEC_ID_APE: return "Monkey's Audio";
    case AV_CODEC_ID_WAVPACK: return "WavPack";
    default: break;
    }
    const AVCodecDescriptor* const descriptor = avcodec_descriptor_get(id);
    if (descriptor == nullptr)
        return "audio";
    std::string name = descriptor->name;
    if (name.rfind("pcm_", 0) == 0 || name.rfind("adpcm_", 0) == 0)
        return "PCM";
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

std::string Tag(const AVDictionary* container, const AVDictionary* stream, const char* key)
{
    for (const AVDictionary* tags : {container, stream}) {
        if (const AVDictionaryEntry* const entry = av_dict_get(tags, key, nullptr, 0))
            if (entry->value != nullptr && entry->value[0] != '\0')
                return entry->value;
    }
    return {};
}

}  // namespace

struct SongDecoder::Libraries {
    std::unique_ptr<AVIOContext, InputCloser> input;
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecCloser> codec;
    std::unique_ptr<SwrContext, ResamplerFreer> resampler;
    std::unique_ptr<AVPacket, PacketFreer> packet{av_packet_alloc()};
    std::unique_ptr<AVFrame, FrameFreer> frame{av_frame_alloc()};
    int stream = -1;
    // The input the resampler was made for: a frame of another form gets a new one.
    int inputFormat = AV_SAMPLE_FMT_NONE;
    int inputRate = 0;
    int inputChannels = 0;
};

SongDecoder::SongDecoder(ByteSource& bytes, const int sampleRate, const int channels)
    : bytes_(bytes), libraries_(std::make_unique<Libraries>())
{
    // FFmpeg's remarks on damaged songs are the decoder's business, not the user's:
    // a windowed program has no console to print them to. Once per process.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    static_cast<void>(quiet);
    open_ = Open(sampleRate, channels);
}

SongDecoder::~SongDecoder() = default;

bool SongDecoder::Fail(const std::string& problem)
{
    problem_ = problem;
    return false;
}

bool SongDecoder::Open(const int sampleRate, const int channels)
{
    Libraries& l = *libraries_;
    if (!l.packet || !l.frame)
        return Fail("out of memory");

    // FFmpeg reads through this object's byte source, so that it opens no file by a
    // name it might take for a protocol or a device.
    auto* const buffer = static_cast<unsigned char*>(av_malloc(ReadBlockBytes));
    if (buffer == nullptr)
        return Fail("out of memory");
    const auto read = [](void* opaque, std::uint8_t* to, int count) -> int {
        auto& self = *static_cast<SongDecoder*>(opaque);
        const std::size_t copied = self.bytes_.CopyAt(self.position_, to, static_cast<std::size_t>(count));
        self.position_ += copied;
        if (copied == 0)
            return self.bytes_.ReadFailed() ? AVERROR(EIO) : AVERROR_EOF;
        return static_cast<int>(copied);
    };
    const auto seek = [](void* opaque, std::int64_t offset, int whence) -> std::int64_t {
        auto& self = *static_cast<SongDecoder*>(opaque);
        const auto size = static_cast<std::int64_t>(self.bytes_.Size());
        std::int64_t to = 0;
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE: return size;
        case SEEK_SET: to = offset; break;
        case SEEK_CUR: to = static_cast<std::int64_t>(self.position_) + offset; break;
        case SEEK_END: to = size + offset; break;
        default: return AVERROR(EINVAL);
        }
        if (to < 0)
            return AVERROR(EINVAL);
        self.position_ = static_cast<std::uint64_t>(to);
        return to;
    };
    l.input.reset(avio_alloc_context(buffer, ReadBlockBytes, 0, this, read, nullptr, seek));
    if (!l.input) {
        av_free(buffer);
        return Fail("out of memory");
    }

    AVFormatContext* format = avformat_alloc_context();
    if (format == nullptr)
        return Fail("out of memory");
    format->pb = l.input.get();
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (const int opened = avformat_open_input(&format, nullptr, nullptr, nullptr); opened < 0)
        return Fail("not a song FFmpeg reads (" + ErrorText(opened) + ")");
    l.format.reset(format);
    if (const int found = avformat_find_stream_info(format, nullptr); found < 0)
        return Fail("no stream in it (" + ErrorText(found) + ")");
    const AVCodec* decoder = nullptr;
    l.stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (l.stream < 0 || decoder == nullptr)
        return Fail("no sound in it that FFmpeg decodes");
    AVStream* const stream = format->streams[l.stream];
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != l.stream)
            format->streams[i]->discard = AVDISCARD_ALL;

    l.codec.reset(avcodec_alloc_context3(decoder));
    if (!l.codec || avcodec_parameters_to_context(l.codec.get(), stream->codecpar) < 0)
        return Fail("out of memory");
    if (const int opened = avcodec_open2(l.codec.get(), decoder, nullptr); opened < 0)
        return Fail("its sound cannot be decoded (" + ErrorText(opened) + ")");
    const AVCodecContext& codec = *l.codec;
    if (codec.sample_rate <= 0 || codec.sample_rate > HighestRate || codec.ch_layout.nb_channels <= 0 ||
        codec.ch_layout.nb_channels > MostChannels)
        return Fail("its sound has no usable rate or channel count");

    source_.codec = CodecName(codec.codec_id);
    source_.sampleRate = codec.sample_rate;
    source_.channels = codec.ch_layout.nb_channels;
    tags_.title = Tag(format->metadata, stream->metadata, "title");
    tags_.artist = Tag(format->metadata, stream->metadata, "artist");
    // AIFF's author chunk, or the album's artist where the song names none of its own.
    for (const char* const other : {"author", "album_artist"})
        if (tags_.artist.empty())
            tags_.artist = Tag(format->metadata, stream->metadata, other);
    sampleRate_ = sampleRate > 0 ? sampleRate : source_.sampleRate;
    channels_ = channels > 0 ? channels : source_.channels;
    if (sampleRate_ > HighestRate || channels_ > MostChannels)
        return Fail("no such output");

    return true;
}

float SongDecoder::Progress() const
{
    const std::uint64_t size = bytes_.Size();
    if (size == 0 || !libraries_->input)
        return 0;
    const auto at = static_cast<double>(std::max<std::int64_t>(0, avio_tell(libraries_->input.get())));
    return static_cast<float>(std::min(1.0, at / static_cast<double>(size)));
}

bool SongDecoder::Next(std::vector<float>& samples)
{
    samples.clear();
    if (!open_ || drained_ || !problem_.empty())
        return false;
    while (samples.empty()) {
        if (!DecodeMore(samples))
            break;
    }
    for (float& sample : samples)
        sample = std::isfinite(sample) ? std::clamp(sample, -LoudestSample, LoudestSample) : 0.0F;
    return !samples.empty();
}

// One step of the demuxer, the decoder or the resampler; false once all are empty.
bool SongDecoder::DecodeMore(std::vector<float>& samples)
{
    Libraries& l = *libraries_;
    const int received = avcodec_receive_frame(l.codec.get(), l.frame.get());
    if (received == 0) {
        const bool resampled =
            ResampleFrom(*l.frame) &&
            Resample(const_cast<const std::uint8_t**>(l.frame->extended_data), l.frame->nb_samples, samples);
        av_frame_unref(l.frame.get());
        return resampled;
    }
    if (received == AVERROR_EOF) {
        // The resampler's last samples, held back for its filter.
        Resample(nullptr, 0, samples);
        drained_ = true;
        return !samples.empty();
    }
    if (received != AVERROR(EAGAIN)) {
        ++damagedBlocks_;
        return true;
    }
    if (draining_)
        return Fail("the decoder did not finish");

    const int read = av_read_frame(l.format.get(), l.packet.get());
    if (read < 0) {
        if (read != AVERROR_EOF && bytes_.ReadFailed())
            return Fail("the file cannot be read");
        draining_ = true;
        avcodec_send_packet(l.codec.get(), nullptr);
        return true;
    }
    if (l.packet->stream_index == l.stream && avcodec_send_packet(l.codec.get(), l.packet.get()) < 0)
        ++damagedBlocks_;
    av_packet_unref(l.packet.get());
    return true;
}

// A resampler from the frame's form to the output's. Made at the first frame, since
// some codecs tell their sample format only then, and anew when a stream changes
// form partway, as a chained Ogg file does.
bool SongDecoder::ResampleFrom(const AVFrame& frame)
{
    Libraries& l = *libraries_;
    const int channels = frame.ch_layout.nb_channels;
    if (l.resampler && frame.format == l.inputFormat && frame.sample_rate == l.inputRate && channels == l.inputChannels)
        return true;
    if (frame.sample_rate <= 0 || frame.sample_rate > HighestRate || channels <= 0 || channels > MostChannels)
        return Fail("its sound changes to no usable rate or channel count");
    // A layout the container leaves unsaid is the usual one for its channel count.
    AVChannelLayout in{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&in, channels);
    else if (av_channel_layout_copy(&in, &frame.ch_layout) < 0)
        return Fail("out of memory");
    AVChannelLayout out{};
    av_channel_layout_default(&out, channels_);
    SwrContext* resampler = nullptr;
    const int made = swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_FLT, sampleRate_, &in,
                                         static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    l.resampler.reset(resampler);
    if (made < 0 || resampler == nullptr)
        return Fail("its sound cannot be resampled (" + ErrorText(made) + ")");
    // Mixed down, surround channels would add up past full scale.
    av_opt_set_double(resampler, "rematrix_maxval", 1.0, 0);
    if (const int ready = swr_init(resampler); ready < 0) {
        l.resampler.reset();
        return Fail("its sound cannot be resampled (" + ErrorText(ready) + ")");
    }
    l.inputFormat = frame.format;
    l.inputRate = frame.sample_rate;
    l.inputChannels = channels;
    return true;
}

bool SongDecoder::Resample(const std::uint8_t** input, const int inputFrames, std::vector<float>& samples)
{
    Libraries& l = *libraries_;
    if (!l.resampler)
        return input == nullptr;  // no frame ever came: nothing held back either
    const int room = swr_get_out_samples(l.resampler.get(), inputFrames);
    if (room < 0)
        return Fail("its sound cannot be resampled");
    if (room == 0)
        return true;
    const std::size_t before = samples.size();
    samples.resize(before + static_cast<std::size_t>(room) * static_cast<std::size_t>(channels_));
    auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + before);
    const int made = swr_convert(l.resampler.get(), &out, room, input, inputFrames);
    if (made < 0) {
        samples.resize(before);
        return Fail("its sound cannot be resampled (" + ErrorText(made) + ")");
    }
    samples.resize(before + static_cast<std::size_t>(made) * static_cast<std::size_t>(channels_));
    return true;
}

}  // namespace audio
