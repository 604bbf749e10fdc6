#pragma once
// What a file that is no MPEG audio looks like, told from its first bytes, so that
// the user learns "this is a WAV file" rather than only "not MPEG audio".

#include <string>

#include "audio/SoundTypes.h"

namespace audio {

// From the first bytes after any ID3v2 tag, which some FLAC files carry too; a few
// hundred suffice.
Lookalike LookalikeOf(const std::string& firstBytes);

}  // namespace audio
