/*
 * Takes blocks from the playback one at a time and writes them to the output, starting the output
 * again whenever the format changes. Each output call runs while an OutputCall marker exists, and
 * failures are reported back through the playback, which also says when to give up. Once started,
 * the output is drained unless the play is ending, and is then stopped.
 */
#include "audio/play/PlaybackSounding.h"

#include <exception>
#include <optional>

namespace audio {

namespace {

bool Same(const PcmFormat& one, const PcmFormat& other)
{
    return one.sampleRate == other.sampleRate && one.channels == other.channels;
}

// The marker is destroyed only after `call` has returned, so it spans the whole time spent in the
// output.
template <typename Call>
auto Calling(Playback& playback, Call call)
{
    const Playback::OutputCall marked(playback);
    return call();
}

void Sound(SoundOutput& output, Playback& playback)
{
    std::optional<PcmFormat> started;
    double seconds = 0;
    while (std::optional<PcmBlock> block = playback.Next()) {
        if (!started || !Same(*started, block->format)) {
            if (const OutputResult result = Calling(playback, [&] { return output.Start(block->format); }); !result) {
                playback.OutputFailed(PlayProblem::NoSound, result.problem);
                break;
            }
            started = block->format;
        }
        // A call that returned late, after the play was given up, sounds nothing more.
        if (playback.Ending())
            break;
        // Write counts frames, not samples: 2304 samples in stereo are 1152 frames.
        const std::size_t frames = block->samples.size() / static_cast<std::size_t>(block->format.channels);
        if (const OutputResult result = Calling(playback, [&] { return output.Write(block->samples.data(), frames); });
            !result) {
            playback.OutputFailed(PlayProblem::DeviceFailed, result.problem);
            break;
        }
        seconds += static_cast<double>(frames) / static_cast<double>(block->format.sampleRate);
        playback.Handed(seconds);
    }
    // Nothing started, so nothing to drain or stop: no block came, or the first Start failed.
    if (!started)
        return;
    if (!playback.Ending())
        Calling(playback, [&] { output.Drain(); });
    Calling(playback, [&] { output.Stop(); });
}

}  // namespace

void SoundPlayback(SoundOutput& output, Playback& playback)
{
    try {
        Sound(output, playback);
    } catch (const std::exception& error) {
        playback.OutputFailed(PlayProblem::DeviceFailed, error.what());
    }
    playback.OutputEnded();
}

}  // namespace audio
