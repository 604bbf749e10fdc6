#include "audio/check/FileCheck.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#include "audio/check/ForeignFormat.h"
#include "audio/convert/Converter.h"
#include "audio/frames/ByteSource.h"
#include "audio/frames/FrameWalk.h"
#include "audio/frames/Mp3Stream.h"
#include "audio/loudness/LoudnessMeter.h"

namespace audio {

namespace {

// Enough of a file's start to tell what it looks like.
constexpr std::size_t SniffBytes = 512;
// How far short of its claimed length a file may end: encoders and the size
// estimate at a constant bit rate differ by a frame or two, never by seconds.
constexpr double EarlyEndSeconds = 0.5;
constexpr double EarlyEndShare = 0.02;

struct Decoding {
    bool started = false;  // the decoder found a first frame and its format
    long sampleRate = 0;
    int channels = 0;
    mpg123_frameinfo2 firstFrame{};
    std::int64_t samples = 0;
    double seconds = 0;
    bool abandoned = false;
    std::string error;  // the decoder's words when it stopped on an error
    std::optional<Loudness> loudness;
};

// Decoded frames between two reports of progress: a few a second on a slow machine.
constexpr std::int64_t FramesPerReport = 256;

Decoding Decode(const Mp3Stream& stream, const std::atomic<bool>& abandon, std::size_t expectedFrames,
                CheckProgress* progress)
{
    mpg123_handle* const decoder = stream.Decoder();
    Decoding decoding;
    int encoding = 0;
    if (mpg123_getformat(decoder, &decoding.sampleRate, &decoding.channels, &encoding) != MPG123_OK) {
        decoding.error = stream.DecoderProblem();
        return decoding;
    }
    decoding.started = true;
    mpg123_info2(decoder, &decoding.firstFrame);

    LoudnessMeter meter(decoding.channels, decoding.sampleRate);
    // A chance header in damaged bytes may look like another format to the decoder
    // for a frame; only the file's own format is measured.
    long rate = decoding.sampleRate;
    int channels = decoding.channels;
    for (;;) {
        if (abandon.load(std::memory_order_relaxed)) {
            decoding.abandoned = true;
            return decoding;
        }
        off_t frameNumber = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        const int result = mpg123_decode_frame(decoder, &frameNumber, &audio, &bytes);
        if (result == MPG123_DONE)
            break;
        if (progress != nullptr && expectedFrames > 0 && frameNumber % FramesPerReport == FramesPerReport - 1)
            progress->store(std::min(1.0F, static_cast<float>(frameNumber + 1) / static_cast<float>(expectedFrames)),
                            std::memory_order_relaxed);
        if (result == MPG123_NEW_FORMAT) {
            mpg123_getformat(decoder, &rate, &channels, &encoding);
        } else if (result != MPG123_OK) {
            decoding.error = stream.DecoderProblem();
            break;
        }
        if (channels <= 0 || rate <= 0)
            continue;
        const std::size_t frames = bytes / (static_cast<std::size_t>(channels) * sizeof(float));
        decoding.samples += static_cast<std::int64_t>(frames);
        decoding.seconds += static_cast<double>(frames) / static_cast<double>(rate);
        if (rate == decoding.sampleRate && channels == decoding.channels && frames > 0)
            meter.Add(reinterpret_cast<const float*>(audio), frames);
    }
    if (decoding.samples > 0)
        decoding.loudness = meter.Result();
    if (progress != nullptr)
        progress->store(1.0F, std::memory_order_relaxed);
    return decoding;
}

Length LengthOf(std::int64_t samples, long sampleRate)
{
    return {samples, sampleRate > 0 ? static_cast<double>(samples) / static_cast<double>(sampleRate) : 0.0};
}

// Frames cover most of the bytes between the tags: a few chance headers in a WAV or
// in noise cover next to nothing.
bool HoldsMpegAudio(const FrameWalk& walk)
{
    return walk.audioFrames > 0 && walk.audioFrameBytes * 2 >= walk.audioEnd - walk.audioBegin;
}

bool ConstantBitRate(const FrameWalk& walk)
{
    return walk.audioFrames > 0 && walk.lowestKbps == walk.highestKbps;
}

std::optional<Length> Claimed(const FrameWalk& walk, const Decoding& decoding)
{
    const long rate = decoding.sampleRate;
    if (!walk.firstHeader)
        return std::nullopt;
    const std::int64_t samplesPerFrame = walk.firstHeader->SamplesPerFrame();
    if (walk.info && walk.info->frames) {
        const InfoFrame& info = *walk.info;
        return LengthOf(*info.frames * samplesPerFrame - info.encoderDelay - info.encoderPadding, rate);
    }
    if (!ConstantBitRate(walk))
        return std::nullopt;
    // All the bytes between the tags at the frames' size, as a player estimates the
    // length of a file at a constant bit rate.
    const double meanFrameBytes = static_cast<double>(walk.audioFrameBytes) / static_cast<double>(walk.audioFrames);
    const std::uint64_t infoBytes = walk.info ? walk.firstHeader->FrameBytes() : 0;
    const double frames = static_cast<double>(walk.audioEnd - walk.audioBegin - infoBytes) / meanFrameBytes;
    return LengthOf(std::llround(frames * static_cast<double>(samplesPerFrame)), rate);
}

MpegVersion VersionOf(const mpg123_frameinfo2& frame)
{
    return frame.version == MPG123_1_0   ? MpegVersion::Mpeg1
           : frame.version == MPG123_2_0 ? MpegVersion::Mpeg2
                                         : MpegVersion::Mpeg25;
}

ChannelMode ModeOf(const mpg123_frameinfo2& frame)
{
    switch (frame.mode) {
    case MPG123_M_JOINT: return ChannelMode::JointStereo;
    case MPG123_M_DUAL: return ChannelMode::DualChannel;
    case MPG123_M_MONO: return ChannelMode::Mono;
    default: return ChannelMode::Stereo;
    }
}

StreamFormat FormatOf(const FrameWalk& walk, const Decoding& decoding)
{
    const mpg123_frameinfo2& first = decoding.firstFrame;
    StreamFormat format;
    format.version = VersionOf(first);
    format.layer = first.layer;
    format.sampleRate = static_cast<int>(first.rate);
    format.mode = ModeOf(first);
    format.channels = decoding.channels;
    if (first.vbr == MPG123_ABR)
        format.kind = BitRateKind::Average;
    else if (first.vbr == MPG123_VBR || !ConstantBitRate(walk))
        format.kind = BitRateKind::Variable;
    else if (walk.lowestKbps == 0)
        format.kind = BitRateKind::FreeFormat;
    const double seconds =
        walk.firstHeader ? static_cast<double>(walk.audioFrames) * walk.firstHeader->SamplesPerFrame() / first.rate : 0;
    if (format.kind == BitRateKind::Constant)
        format.kbps = walk.lowestKbps;
    else if (seconds > 0)
        format.kbps = static_cast<int>(std::lround(static_cast<double>(walk.audioFrameBytes) * 8 / seconds / 1000));
    return format;
}

std::string FirstAudioBytes(ByteSource& bytes, std::uint64_t offset)
{
    std::string first(SniffBytes, '\0');
    first.resize(bytes.CopyAt(offset, reinterpret_cast<unsigned char*>(first.data()), first.size()));
    return first;
}

bool EndsEarly(const Length& decoded, const Length& claimed)
{
    const double missing = claimed.seconds - decoded.seconds;
    return missing > EarlyEndSeconds && missing > EarlyEndShare * claimed.seconds;
}

FileCheck Verdicts(const FrameWalk& walk, const Decoding& decoding, Lookalike lookalike)
{
    FileCheck check;
    check.lookalike = lookalike;
    if (decoding.abandoned) {
        check.verdict = Verdict::Abandoned;
        return check;
    }
    const bool holdsMpeg = HoldsMpegAudio(walk);
    if (!holdsMpeg && (lookalike != Lookalike::Unknown || !decoding.started || decoding.samples == 0)) {
        check.verdict = Verdict::NotMpegAudio;
        return check;
    }
    if (!decoding.started || decoding.samples == 0) {
        check.verdict = Verdict::CannotBeDecoded;
        check.problem = decoding.error.empty() ? "no sound in it" : decoding.error;
        return check;
    }
    check.format = FormatOf(walk, decoding);
    check.decoded = Length{decoding.samples, decoding.seconds};
    check.claimed = Claimed(walk, decoding);
    check.damagedFrames = walk.breaks + (walk.lastFrameCut ? 1 : 0);
    // The loudness of one part of a file would mislead.
    check.loudness = walk.formatChanges ? std::nullopt : decoding.loudness;
    check.problem = decoding.error;
    if (check.claimed && EndsEarly(*check.decoded, *check.claimed))
        check.verdict = Verdict::EndsEarly;
    else if (walk.formatChanges)
        check.verdict = Verdict::ChangesFormat;
    else if (check.damagedFrames > 0 || !decoding.error.empty())
        check.verdict = Verdict::DamagedFrames;
    else
        check.verdict = Verdict::Plays;
    if (check.verdict == Verdict::DamagedFrames && check.damagedFrames == 0)
        check.damagedFrames = 1;  // the decoder stopped on one the walk took for whole
    return check;
}

FileCheck Failed(Verdict verdict, const std::string& problem = {})
{
    FileCheck check;
    check.verdict = verdict;
    check.problem = problem;
    return check;
}

// What the game will not play may still be a song to convert.
void FindSong(const Converter& converter, FileBytes& bytes, FileCheck& check, const std::atomic<bool>& abandon,
              CheckProgress* progress)
{
    std::optional<SongFound> found = converter.CheckSong(bytes, abandon, progress);
    if (bytes.ReadFailed()) {
        check = Failed(Verdict::Unreadable, bytes.Problem());
    } else if (abandon.load(std::memory_order_relaxed)) {
        check = Failed(Verdict::Abandoned);
    } else if (found) {
        check.song = std::move(found->song);
        check.loudness = found->loudness;
    }
}

FileCheck CheckOpened(const std::string& path, FileBytes& bytes, const std::atomic<bool>& abandon,
                      CheckProgress* progress, const Converter* converter)
{
    const FrameWalk walk = WalkFrames(bytes, {}, &abandon);
    if (bytes.ReadFailed())
        return Failed(Verdict::Unreadable, bytes.Problem());
    if (walk.abandoned)
        return Failed(Verdict::Abandoned);
    const Lookalike lookalike = LookalikeOf(FirstAudioBytes(bytes, walk.audioBegin));

    const Mp3Stream stream(path, MPG123_ENC_FLOAT_32);
    if (!stream.FileOpened())
        return Failed(Verdict::Unreadable, stream.Problem());
    if (!stream.IsOpen())
        return Failed(Verdict::CannotBeDecoded, stream.Problem());
    const Decoding decoding = Decode(stream, abandon, walk.audioFrames, progress);
    if (stream.Input().ReadFailed())
        return Failed(Verdict::Unreadable, stream.Input().Problem());
    FileCheck check = Verdicts(walk, decoding, lookalike);
    if (converter != nullptr && (check.verdict == Verdict::NotMpegAudio || check.verdict == Verdict::CannotBeDecoded))
        FindSong(*converter, bytes, check, abandon, progress);
    return check;
}

FileCheck Check(const std::string& path, const std::atomic<bool>& abandon, CheckProgress* progress,
                const Converter* converter)
{
    FileBytes bytes(path);
    if (!bytes.IsOpen())
        return Failed(Verdict::Unreadable, bytes.Problem());
    FileCheck check = CheckOpened(path, bytes, abandon, progress, converter);
    // A file written while it was checked was checked as neither its old content nor
    // its new: no stamp, so that nobody takes the verdict for what the name now holds.
    if (bytes.CurrentStamp() == bytes.OpenedStamp())
        check.stamp = bytes.OpenedStamp();
    return check;
}

}  // namespace

FileCheck CheckFile(const std::string& path, const std::atomic<bool>& abandon, CheckProgress* progress,
                    const Converter* converter)
{
    try {
        return Check(path, abandon, progress, converter);
    } catch (const std::bad_alloc&) {
        return Failed(Verdict::CannotBeDecoded, "out of memory");
    } catch (const std::exception& error) {
        return Failed(Verdict::CannotBeDecoded, error.what());
    }
}

}  // namespace audio
