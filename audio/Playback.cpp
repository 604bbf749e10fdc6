/*
 * Decodes one MPEG file to 16-bit samples and writes them to an output, frame by frame, on the
 * caller's thread. Problems met before the output has started return at once; later ones are
 * stored in the outcome and break the loop, so that one exit closes the file and stops the output.
 * The stop flag is looked at once per decoded frame. Progress counts the samples handed to the
 * output.
 */
#include "audio/Playback.h"

#include <memory>

#include "audio/Mp3Stream.h"

namespace audio {

namespace {

// How often, in seconds of sound, the file is asked whether its name still leads to
// it: often enough to notice soon, seldom enough to cost nothing.
constexpr double NameCheckSeconds = 0.25;

PlaybackOutcome Ended(PlaybackEnd end)
{
    PlaybackOutcome outcome;
    outcome.end = end;
    return outcome;
}

PlaybackOutcome Failed(PlayProblem problem, std::string reason = {})
{
    return {PlaybackEnd::Failed, problem, std::move(reason)};
}

// Without an Info frame the decoder's length is a guess from the first frame; a
// scan of the frames, without decoding them, makes it exact.
double LengthSeconds(mpg123_handle* decoder, long sampleRate)
{
    // The length comes in samples per channel: 441000 at 44100 Hz give 10 s. A negative or zero
    // answer from mpg123 becomes 0.
    long accurate = 0;
    double unused = 0;
    if (mpg123_getstate2(decoder, MPG123_ACCURATE, &accurate, &unused) != MPG123_OK || accurate == 0)
        mpg123_scan(decoder);
    const off_t samples = mpg123_length(decoder);
    return samples > 0 ? static_cast<double>(samples) / static_cast<double>(sampleRate) : 0.0;
}

}  // namespace

std::string ProblemText(PlayProblem problem, const std::string& reason)
{
    const std::string because = reason.empty() ? std::string() : " (" + reason + ")";
    switch (problem) {
    case PlayProblem::None: return {};
    case PlayProblem::NoSound: return "no sound device or sound server";
    case PlayProblem::NotAudio: return "not MPEG audio";
    case PlayProblem::Damaged: return "the file is damaged";
    case PlayProblem::Unreadable: return "the file cannot be read" + because;
    case PlayProblem::Deleted: return "the file was deleted or replaced while playing";
    case PlayProblem::DeviceFailed: return "the sound device failed";
    }
    return {};
}

PlaybackOutcome PlayFile(const std::string& path, SoundOutput& output, const std::atomic<bool>& stop,
                         const PlaybackProgress& progress)
{
    auto stream = std::make_unique<Mp3Stream>(path, MPG123_ENC_SIGNED_16);
    if (!stream->FileOpened())
        return Failed(PlayProblem::Unreadable, stream->Problem());
    if (!stream->IsOpen())
        return Failed(PlayProblem::NotAudio);
    // Borrowed from the stream, so not to be used after stream.reset().
    mpg123_handle* const decoder = stream->Decoder();
    PcmFormat format;
    int encoding = 0;
    if (mpg123_getformat(decoder, &format.sampleRate, &format.channels, &encoding) != MPG123_OK) {
        // A read error also leaves mpg123 without a format, so the input is asked first; otherwise
        // a failing disk would be reported as a file that is not audio.
        if (stream->Input().ReadFailed())
            return Failed(PlayProblem::Unreadable, stream->Input().Problem());
        return Failed(PlayProblem::NotAudio);
    }
    const double length = LengthSeconds(decoder, format.sampleRate);
    // A scan for the length can take a while; a stop during it ends here, before the output is
    // started.
    if (stop)
        return Ended(PlaybackEnd::Stopped);
    if (const OutputResult started = output.Start(format); !started)
        return Failed(PlayProblem::NoSound, started.problem);
    progress(0, length);

    double seconds = 0;
    double nextNameCheck = 0;
    PlaybackOutcome outcome = Ended(PlaybackEnd::Finished);
    while (!stop.load(std::memory_order_relaxed)) {
        // Due at once for the first frame, then by sound played: with 1152 samples per frame at
        // 44100 Hz, ten frames make 0.261 s, so the next check comes before the eleventh.
        if (seconds >= nextNameCheck) {
            if (!stream->Input().StillNamed()) {
                outcome = Failed(PlayProblem::Deleted);
                break;
            }
            nextNameCheck = seconds + NameCheckSeconds;
        }
        off_t frame = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        const int result = mpg123_decode_frame(decoder, &frame, &audio, &bytes);
        if (result == MPG123_DONE)
            break;
        // A new format is no error and goes on below. For the rest, sound already written makes
        // the file Damaged, none makes it NotAudio, unless the reading itself failed.
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            if (stream->Input().ReadFailed())
                outcome = Failed(PlayProblem::Unreadable, stream->Input().Problem());
            else
                outcome = Failed(seconds > 0 ? PlayProblem::Damaged : PlayProblem::NotAudio);
            break;
        }
        if (result == MPG123_NEW_FORMAT) {
            // Files of other rates put one after the other: the device follows.
            PcmFormat changed;
            mpg123_getformat(decoder, &changed.sampleRate, &changed.channels, &encoding);
            // Compared first, so that an announced format equal to the present one does not
            // restart the output.
            if (changed.sampleRate != format.sampleRate || changed.channels != format.channels) {
                format = changed;
                if (const OutputResult restarted = output.Start(format); !restarted) {
                    outcome = Failed(PlayProblem::NoSound, restarted.problem);
                    break;
                }
            }
        }
        // One frame here is one sample for each channel: 4608 bytes of 16-bit stereo are 1152
        // frames.
        const std::size_t frames = bytes / (static_cast<std::size_t>(format.channels) * sizeof(std::int16_t));
        // A decoding step may bring no samples, as with a mere format change.
        if (frames == 0)
            continue;
        if (const OutputResult written = output.Write(reinterpret_cast<std::int16_t*>(audio), frames); !written) {
            outcome = Failed(PlayProblem::DeviceFailed, written.problem);
            break;
        }
        // Uses the current rate, so the position stays right when the rate changes midway.
        seconds += static_cast<double>(frames) / static_cast<double>(format.sampleRate);
        progress(seconds, length);
    }
    // The file goes first: the window may write it as soon as playing has ended.
    stream.reset();
    // A stop wins over a failure or an end found at the same time, and skips Drain, which would
    // wait for the remaining samples.
    if (stop)
        outcome = Ended(PlaybackEnd::Stopped);
    else if (outcome.end == PlaybackEnd::Finished)
        output.Drain();
    output.Stop();
    return outcome;
}

}  // namespace audio
