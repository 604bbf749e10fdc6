#pragma once
// A song of any format the converter reads, made into MPEG audio Layer III in a
// track's form: decoded, resampled and mixed to the form's rate and channels, its
// loudness brought to a target where one is given, and encoded, a block at a time.

#include <atomic>
#include <string>

#include "audio/SoundTypes.h"
#include "platform/FileServices.h"

namespace audio {

// How far below full scale the true peak of a matched song stays before encoding:
// the encoder's rounding lifts peaks a little, and the copy must stay below -1 dBTP.
inline constexpr double MatchedPeakCeilingDbtp = -1.5;

// Converts the song in the file at path to `target` and hands the bytes to `write`,
// then the finished Info frame to `rewrite`; with a target loudness the song is read
// twice, first to measure it. Stops when `abandon` turns true; never throws.
Conversion ConvertSong(const std::string& path, const ConversionTarget& target, const platform::ByteWriter& write,
                       const platform::ByteRewriter& rewrite, WriteProgress* progress,
                       const std::atomic<bool>& abandon);

}  // namespace audio
