#include "audio/play/PlaybackDecoding.h"

#include <exception>

#include "audio/frames/Mp3Stream.h"

namespace audio {

namespace {

// How often, in seconds of sound, the file is asked whether its name still leads to
// it: often enough to notice soon, seldom enough to cost nothing.
constexpr double NameCheckSeconds = 0.25;

struct Failure {
    PlayProblem problem = PlayProblem::None;
    std::string reason;  // the system's words for Unreadable
};

// Without an Info frame the decoder's length is a guess from the first frame; a
// scan of the frames, without decoding them, makes it exact.
double LengthSeconds(mpg123_handle* decoder, long sampleRate)
{
    long accurate = 0;
    double unused = 0;
    if (mpg123_getstate2(decoder, MPG123_ACCURATE, &accurate, &unused) != MPG123_OK || accurate == 0)
        mpg123_scan(decoder);
    const off_t samples = mpg123_length(decoder);
    return samples > 0 ? static_cast<double>(samples) / static_cast<double>(sampleRate) : 0.0;
}

// Hands the file's sound over; the file is closed when this returns.
Failure Decode(const std::string& path, Playback& playback)
{
    const Mp3Stream stream(path, MPG123_ENC_SIGNED_16);
    if (!stream.FileOpened())
        return {PlayProblem::Unreadable, stream.Problem()};
    if (!stream.IsOpen())
        return {PlayProblem::NotAudio, {}};
    mpg123_handle* const decoder = stream.Decoder();
    PcmFormat format;
    int encoding = 0;
    if (mpg123_getformat(decoder, &format.sampleRate, &format.channels, &encoding) != MPG123_OK) {
        if (stream.Input().ReadFailed())
            return {PlayProblem::Unreadable, stream.Input().Problem()};
        return {PlayProblem::NotAudio, {}};
    }
    playback.SetLength(LengthSeconds(decoder, format.sampleRate));

    double seconds = 0;
    double nextNameCheck = 0;
    while (!playback.Ending()) {
        if (seconds >= nextNameCheck) {
            if (!stream.Input().StillNamed())
                return {PlayProblem::Deleted, {}};
            nextNameCheck = seconds + NameCheckSeconds;
        }
        off_t frame = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        const int result = mpg123_decode_frame(decoder, &frame, &audio, &bytes);
        if (result == MPG123_DONE)
            break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            if (stream.Input().ReadFailed())
                return {PlayProblem::Unreadable, stream.Input().Problem()};
            return {seconds > 0 ? PlayProblem::Damaged : PlayProblem::NotAudio, {}};
        }
        // Files of other rates put one after the other: each block carries its own,
        // and the output follows.
        if (result == MPG123_NEW_FORMAT)
            mpg123_getformat(decoder, &format.sampleRate, &format.channels, &encoding);
        const std::size_t frames = bytes / (static_cast<std::size_t>(format.channels) * sizeof(std::int16_t));
        if (frames == 0)
            continue;
        const auto* const first = reinterpret_cast<const std::int16_t*>(audio);
        const std::size_t samples = frames * static_cast<std::size_t>(format.channels);
        if (!playback.Hand({format, std::vector<std::int16_t>(first, first + samples)}))
            break;
        seconds += static_cast<double>(frames) / static_cast<double>(format.sampleRate);
    }
    return {};
}

}  // namespace

void DecodeForPlayback(const std::string& path, Playback& playback)
{
    Failure failure;
    try {
        failure = Decode(path, playback);
    } catch (const std::exception& error) {
        failure = {PlayProblem::Unreadable, error.what()};
    }
    playback.End(failure.problem, failure.reason);
}

}  // namespace audio
