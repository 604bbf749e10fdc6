/*
 * Turns PCM into a whole MP3 in memory. Configured opens a LAME encoder and applies the settings;
 * EncodeMp3 then feeds it the sound in blocks, flushes what it still holds and, if asked, writes
 * the info frame over the start. Check turns LAME's negative results into exceptions, and the
 * owning pointer closes the encoder however the function is left.
 */
#include "tools/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace demo {

namespace {

struct LameCloser {
    void operator()(lame_global_flags* flags) const noexcept { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameCloser>;

// Fixtures need speed more than fidelity: LAME's quality 7 is several times faster
// than its default and still gives ordinary frames.
constexpr int AlgorithmQuality = 7;
constexpr int FramesPerCall = 8192;

// Zero and above pass, since the encoding calls return a byte count; 0 there only means that LAME
// is still collecting samples for a frame.
void Check(int result, const char* what)
{
    if (result < 0)
        throw std::runtime_error(std::string("LAME: ") + what + " failed (" + std::to_string(result) + ")");
}

Lame Configured(const Pcm& pcm, const Mp3Settings& settings)
{
    // Owned from the start, so a setting refused further down still closes the encoder.
    Lame lame(lame_init());
    if (!lame)
        throw std::runtime_error("LAME: out of memory");
    lame_global_flags* const gf = lame.get();
    Check(lame_set_num_channels(gf, pcm.channels), "channels");
    Check(lame_set_in_samplerate(gf, pcm.sampleRate), "input sample rate");
    Check(lame_set_out_samplerate(gf, settings.sampleRate != 0 ? settings.sampleRate : pcm.sampleRate),
          "output sample rate");
    if (pcm.channels == 2)
        Check(lame_set_mode(gf, settings.jointStereo ? JOINT_STEREO : STEREO), "stereo mode");
    Check(lame_set_quality(gf, AlgorithmQuality), "quality");
    Check(lame_set_bWriteVbrTag(gf, settings.infoFrame ? 1 : 0), "info frame");
    Check(lame_set_error_protection(gf, settings.crc ? 1 : 0), "CRC");
    // Only the chosen mode's fields reach LAME: vbrQuality has no effect outside Variable, nor
    // freeFormat outside Constant.
    switch (settings.mode) {
    case BitRateMode::Constant:
        Check(lame_set_VBR(gf, vbr_off), "bit rate mode");
        Check(lame_set_brate(gf, settings.kbps), "bit rate");
        Check(lame_set_free_format(gf, settings.freeFormat ? 1 : 0), "free format");
        break;
    case BitRateMode::Variable:
        Check(lame_set_VBR(gf, vbr_default), "bit rate mode");
        Check(lame_set_VBR_q(gf, settings.vbrQuality), "VBR quality");
        break;
    case BitRateMode::Average:
        Check(lame_set_VBR(gf, vbr_abr), "bit rate mode");
        Check(lame_set_VBR_mean_bitrate_kbps(gf, settings.kbps), "mean bit rate");
        break;
    }
    // Has to follow all the setters and precede the first encoding call, as LAME works out its
    // internal state from the settings here.
    Check(lame_init_params(gf), "settings");
    return lame;
}

}  // namespace

std::string EncodeMp3(const Pcm& pcm, const Mp3Settings& settings)
{
    if (pcm.channels != 1 && pcm.channels != 2)
        throw std::runtime_error("LAME encodes one or two channels");
    const Lame lame = Configured(pcm, settings);
    lame_global_flags* const gf = lame.get();

    // LAME's bound for one call: 1.25 bytes a sample and 7200 bytes more.
    std::vector<unsigned char> buffer(FramesPerCall * 5 / 4 + 7200);
    // The buffer holds 8192 * 5 / 4 + 7200 = 17440 bytes and serves the blocks, the flush and the
    // info frame in turn, so its content must be appended before the next call.
    const int bufferSize = static_cast<int>(buffer.size());
    std::string mp3;
    const std::size_t frames = pcm.Frames();
    // 20000 frames go in as 8192, 8192 and 3616. With no frames the loop is skipped and only the
    // flush runs.
    for (std::size_t first = 0; first < frames; first += FramesPerCall) {
        const int count = static_cast<int>(std::min<std::size_t>(FramesPerCall, frames - first));
        // LAME takes non-const sample pointers but only reads them.
        short* const samples = const_cast<short*>(pcm.samples.data() + first * static_cast<std::size_t>(pcm.channels));
        // The count is in samples per channel, not in total. Mono goes in as the left channel with
        // no right one.
        const int bytes = pcm.channels == 2
                              ? lame_encode_buffer_interleaved(gf, samples, count, buffer.data(), bufferSize)
                              : lame_encode_buffer(gf, samples, nullptr, count, buffer.data(), bufferSize);
        Check(bytes, "encoding");
        mp3.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(bytes));
    }
    // LAME holds back samples that do not yet fill a frame; without the flush the end of the sound
    // would be lost.
    const int tail = lame_encode_flush(gf, buffer.data(), bufferSize);
    Check(tail, "flushing");
    mp3.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(tail));

    // LAME keeps room for its Xing/Info frame at the start and fills it in only now,
    // when it knows the frame count, the byte count and the encoder delay.
    if (settings.infoFrame) {
        const std::size_t infoBytes = lame_get_lametag_frame(gf, buffer.data(), buffer.size());
        if (infoBytes > mp3.size())
            throw std::runtime_error("LAME: the info frame does not fit");
        // Replaces as many bytes as it writes, so the audio frames behind keep their place; a size
        // of 0 changes nothing.
        mp3.replace(0, infoBytes, reinterpret_cast<const char*>(buffer.data()), infoBytes);
    }
    return mp3;
}

}  // namespace demo
