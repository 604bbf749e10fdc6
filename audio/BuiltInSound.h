#pragma once
// The sound code as linked into the program that uses it.

#include "audio/Sound.h"

namespace audio {

const Sound& BuiltInSound();

}  // namespace audio
