#pragma once
// One file played from its start to its end, or until told to stop: the decoding
// and output loop the player runs on a thread of its own.

#include <atomic>
#include <functional>
#include <string>

#include "audio/Player.h"
#include "audio/SoundOutput.h"

namespace audio {

// A few English words for the user, with the system's reason where there is one.
std::string ProblemText(PlayProblem problem, const std::string& reason = {});

enum class PlaybackEnd { Finished, Stopped, Failed };

struct PlaybackOutcome {
    PlaybackEnd end = PlaybackEnd::Finished;
    PlayProblem problem = PlayProblem::None;
    std::string reason;  // the system's words for Unreadable
};

// Called as playing goes on: seconds played so far and the length, once known.
using PlaybackProgress = std::function<void(double positionSeconds, double lengthSeconds)>;

// Plays the file through `output` and returns when it has sounded to its end, when
// `stop` turns true, or on a failure. The file is closed when this returns, and
// already when only the output's last samples are left to sound.
PlaybackOutcome PlayFile(const std::string& path, SoundOutput& output, const std::atomic<bool>& stop,
                         const PlaybackProgress& progress);

}  // namespace audio
