/*
 * Turns a song file into an encoded track in one or two passes. With a target loudness, a first
 * pass decodes the whole song to measure it and derive a gain; the encoding pass then decodes it
 * afresh, scales the samples and passes them through the encoder to the caller's write function.
 * Both passes decode to the same rate and channel count, so the gain fits the samples it is
 * applied to. Failures come back as text in the result, exceptions included.
 */
#include "audio/convert/SongConversion.h"

#include <cmath>
#include <exception>
#include <new>
#include <vector>

#include "audio/convert/SongDecoder.h"
#include "audio/convert/TrackEncoder.h"
#include "audio/loudness/LoudnessMeter.h"

namespace audio {

namespace {

constexpr const char* CalledOff = "the conversion was called off";

// Reports a part of the whole: the measuring pass and the encoding pass each have theirs.
struct ProgressShare {
    WriteProgress* progress;
    float from;
    float width;
    // Halfway through the encoding pass of a matched song this stores 0.5 + 0.5 * 0.5 = 0.75;
    // without a target loudness the one pass spans 0 to 1.
    void Report(float share) const
    {
        if (progress != nullptr)
            progress->store(from + width * share, std::memory_order_relaxed);
    }
};

// The opened song, or why it could not be.
struct OpenedSong {
    // Must stay declared before the decoder, which keeps a reference to it: members are built in
    // this order and destroyed in reverse.
    FileBytes bytes;
    SongDecoder decoder;
    OpenedSong(const std::string& path, int sampleRate, int channels)
        : bytes(path), decoder(bytes, sampleRate, channels)
    {
    }
    std::string Problem() const { return bytes.IsOpen() ? decoder.Problem() : bytes.Problem(); }
};

// The gain in decibels that brings the song to the target loudness, held down so that
// its true peak stays under the ceiling; nothing where the user called it off.
std::optional<double> MatchingGain(const std::string& path, const ConversionTarget& target, int channels,
                                   const ProgressShare& share, const std::atomic<bool>& abandon, std::string& problem)
{
    OpenedSong song(path, target.form.sampleRate, channels);
    if (!song.decoder.IsOpen()) {
        problem = song.Problem();
        return std::nullopt;
    }
    LoudnessMeter meter(channels, target.form.sampleRate);
    std::vector<float> samples;
    while (song.decoder.Next(samples)) {
        if (abandon.load(std::memory_order_relaxed)) {
            problem = CalledOff;
            return std::nullopt;
        }
        meter.Add(samples.data(), samples.size() / static_cast<std::size_t>(channels));
        share.Report(song.decoder.Progress());
    }
    // Next returns false on a failure as well as at the end, so a song measured only in part is
    // told apart here.
    if (!song.decoder.Problem().empty()) {
        problem = song.decoder.Problem();
        return std::nullopt;
    }
    const std::optional<Loudness> loudness = meter.Result();
    // Silence has no loudness to move; it stays as it is.
    if (!loudness || !std::isfinite(loudness->integratedLufs) || !target.loudnessLufs)
        return 0.0;
    // A song at -20 LUFS with a target of -14 asks for +6 dB; if its true peak is -3 dBTP, only
    // -1.5 + 3 = 1.5 dB is left, and the smaller one wins.
    const double gain = *target.loudnessLufs - loudness->integratedLufs;
    return std::isfinite(loudness->truePeakDbtp) ? std::min(gain, MatchedPeakCeilingDbtp - loudness->truePeakDbtp)
                                                 : gain;
}

Conversion Convert(const std::string& path, const ConversionTarget& target, const platform::ByteWriter& write,
                   const platform::ByteRewriter& rewrite, WriteProgress* progress, const std::atomic<bool>& abandon)
{
    Conversion conversion;
    TrackEncoder encoder(target.form);
    if (!encoder.IsReady()) {
        conversion.problem = encoder.Problem();
        return conversion;
    }
    const int channels = encoder.Channels();
    double gainDb = 0;
    ProgressShare encoding{progress, 0.0F, 1.0F};
    if (target.loudnessLufs) {
        const std::optional<double> gain =
            MatchingGain(path, target, channels, {progress, 0.0F, 0.5F}, abandon, conversion.problem);
        if (!gain)
            return conversion;
        gainDb = *gain;
        encoding = {progress, 0.5F, 0.5F};
    }
    // Decibels to an amplitude factor: 1.5 dB gives about 1.19, and 0 dB gives exactly 1, which
    // skips the scaling below.
    const auto factor = static_cast<float>(std::pow(10.0, gainDb / 20.0));

    OpenedSong song(path, target.form.sampleRate, channels);
    if (!song.decoder.IsOpen()) {
        conversion.problem = song.Problem();
        return conversion;
    }
    conversion.tags = song.decoder.Tags();
    std::vector<float> samples;
    bool sounded = false;
    while (song.decoder.Next(samples)) {
        sounded = true;
        if (abandon.load(std::memory_order_relaxed)) {
            conversion.problem = CalledOff;
            return conversion;
        }
        if (factor != 1.0F)
            for (float& sample : samples)
                sample *= factor;
        if (!encoder.Encode(samples.data(), samples.size() / static_cast<std::size_t>(channels), write)) {
            // Where the encoder names no problem of its own, the failure is put down to the
            // writing.
            conversion.problem = encoder.Problem().empty() ? "the copy cannot be written" : encoder.Problem();
            return conversion;
        }
        encoding.Report(song.decoder.Progress());
    }
    if (!song.decoder.Problem().empty()) {
        conversion.problem = song.decoder.Problem();
        return conversion;
    }
    // A track of no sound is no conversion of a song.
    if (!sounded) {
        conversion.problem = "no sound in it";
        return conversion;
    }
    if (!encoder.Finish(write, rewrite)) {
        conversion.problem = encoder.Problem().empty() ? "the copy cannot be written" : encoder.Problem();
        return conversion;
    }
    encoding.Report(1.0F);
    // Set only once Finish has succeeded: on an earlier return, write may already have received
    // part of a track.
    conversion.complete = true;
    return conversion;
}

}  // namespace

Conversion ConvertSong(const std::string& path, const ConversionTarget& target, const platform::ByteWriter& write,
                       const platform::ByteRewriter& rewrite, WriteProgress* progress, const std::atomic<bool>& abandon)
{
    try {
        return Convert(path, target, write, rewrite, progress, abandon);
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it; the
        // result built so far, tags included, is dropped.
        return {false, "out of memory", {}};
    } catch (const std::exception& error) {
        return {false, error.what(), {}};
    }
}

}  // namespace audio
