#pragma once
// A chosen file's bytes with their loudness moved, written out as they are made, so
// that a file of any length passes through a few blocks of memory on its way.

#include <atomic>
#include <string>

#include "audio/SoundTypes.h"
#include "platform/FileServices.h"

namespace audio {

// Reads the file at path front to back and hands its bytes to `write`, with the global
// gain of every Layer III granule moved by `steps` as ChangeGain does; stops when
// `abandon` turns true or a write fails.
GainWriting WriteWithGain(const std::string& path, int steps, const platform::ByteWriter& write,
                          WriteProgress* progress, const std::atomic<bool>& abandon);

}  // namespace audio
