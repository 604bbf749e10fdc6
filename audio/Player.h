#pragma once
// Listening to a track, its backup copy or a chosen file: Play returns at once and
// the sound goes on on threads of the player's own; the window asks for the status
// as it pleases, about ten times a second. No call waits on the sound server for more
// than a short bound: a server that stops answering fails the play, and never holds
// up the window.

#include <functional>
#include <memory>
#include <string>

#include "audio/SoundOutput.h"

namespace audio {

enum class PlayState { Idle, Playing, Finished, Failed };

enum class PlayProblem {
    None,
    NoSound,       // no sound device or server to play through
    NotAudio,      // the file holds no MPEG audio
    Damaged,       // the decoder gave up partway through the file
    Unreadable,    // the file cannot be opened, or reading it failed while playing
    Deleted,       // the file was deleted or replaced while playing
    DeviceFailed,  // the device stopped taking samples
    ServerSilent,  // the sound server stopped answering: a call to it did not return in time
};

struct PlayStatus {
    PlayState state = PlayState::Idle;
    std::string path;  // the file playing, or the one that finished or failed
    double positionSeconds = 0;
    double lengthSeconds = 0;  // 0 while not known
    PlayProblem problem = PlayProblem::None;
    std::string problemText;  // Failed: a few English words for the user
};

class Player {
public:
    using OutputMaker = std::function<std::unique_ptr<SoundOutput>()>;

    virtual ~Player() = default;

    // Stops what plays and starts the file from its start. Never throws; a file that
    // cannot be played ends as Failed with the reason.
    virtual void Play(const std::string& path) = 0;
    // Returns once the sound has stopped and the file is closed, so that it may be
    // written at once; where the sound server does not let go in a short bound, once
    // the file is closed. Idle afterwards, unless the play had ended already.
    virtual void Stop() = 0;
    // Returns at once.
    virtual PlayStatus Status() const = 0;

protected:
    Player() = default;
    Player(const Player&) = default;
    Player& operator=(const Player&) = default;
};

}  // namespace audio
