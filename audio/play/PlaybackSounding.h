#pragma once
// The output thread of a play: the only one that calls the output, so that a sound
// server that stops answering holds this thread and no other.

#include "audio/SoundOutput.h"
#include "audio/play/Playback.h"

namespace audio {

// Sounds what `playback` is handed, telling how far it has come, until there is
// nothing more: then drains the output after the file's end, or drops what it holds
// after a stop or a failure, lets the device go and tells the end
// (Playback::OutputEnded). Throws nothing.
void SoundPlayback(SoundOutput& output, Playback& playback);

}  // namespace audio
