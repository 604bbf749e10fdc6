#pragma once
// The check of an MP3 file before it takes a track's place, and of the track itself
// for comparison: the whole file decoded, its format, its exact length against the
// length its headers claim, and its loudness measured on the way.

#include <atomic>
#include <string>

#include "audio/SoundTypes.h"

namespace audio {

class Converter;

// Checks the file, returning promptly once `abandon` turns true, and tells how far it
// has come through `progress` where one is given. A file that holds no MPEG audio the
// game plays is handed to `converter`, where one is given, for the song it may hold
// (FileCheck::song). Never throws: every failure is a verdict.
FileCheck CheckFile(const std::string& path, const std::atomic<bool>& abandon, CheckProgress* progress = nullptr,
                    const Converter* converter = nullptr);

}  // namespace audio
