#pragma once
// The decoding thread of a play: the file decoded and handed over to the output
// thread, never a call to the output itself, so that a stop ends it at once whatever
// the sound server does.

#include <string>

#include "audio/play/Playback.h"

namespace audio {

// Decodes the file into `playback` until its end, a failure or the end of the play,
// closes the file and then ends the play (Playback::End). Throws nothing.
void DecodeForPlayback(const std::string& path, Playback& playback);

}  // namespace audio
