#pragma once
// The check of a file that holds no MPEG audio the game plays: whether the converter
// reads a song in it, decoded whole, with its length and loudness.

#include <atomic>
#include <optional>

#include "audio/SoundTypes.h"
#include "audio/convert/Converter.h"
#include "audio/frames/ByteSource.h"

namespace audio {

// The song in `bytes`, decoded from start to end; nothing where the converter reads
// none, or finds no sound in it, or `abandon` turned true.
std::optional<SongFound> CheckSong(ByteSource& bytes, const std::atomic<bool>& abandon, CheckProgress* progress);

}  // namespace audio
