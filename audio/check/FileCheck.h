#pragma once
// The check of an MP3 file before it takes a track's place, and of the track itself
// for comparison: the whole file decoded, its format, its exact length against the
// length its headers claim, and its loudness measured on the way.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "audio/Loudness.h"
#include "audio/check/ForeignFormat.h"
#include "audio/frames/MpegHeader.h"
#include "platform/FileServices.h"

namespace audio {

enum class Verdict {
    Plays,            // decodes from start to end without a fault
    Unreadable,       // the file cannot be opened or read; problem says why
    NotMpegAudio,     // holds no MPEG audio; lookalike tells what it seems to be instead
    CannotBeDecoded,  // MPEG audio the decoder gives up on at once; problem says why
    EndsEarly,        // stops well short of the length its headers claim
    DamagedFrames,    // frames are damaged or missing along the way (damagedFrames)
    ChangesFormat,    // its sample rate or channel count changes partway
    Abandoned,        // the caller called the check off
    NotChecked,       // the sound code itself could not be had; problem says why
};

enum class BitRateKind { Constant, Variable, Average, FreeFormat };

struct StreamFormat {
    MpegVersion version = MpegVersion::Mpeg1;
    int layer = 3;
    int sampleRate = 0;
    ChannelMode mode = ChannelMode::Stereo;
    int channels = 0;
    // Constant: the frames' bit rate; otherwise the mean over the file, in kbit/s.
    int kbps = 0;
    BitRateKind kind = BitRateKind::Constant;
};

struct Length {
    std::int64_t samples = 0;  // per channel
    double seconds = 0;
};

struct FileCheck {
    Verdict verdict = Verdict::Unreadable;
    // The system's or the decoder's words, in English, when they explain the verdict.
    std::string problem;
    Lookalike lookalike = Lookalike::Unknown;
    std::optional<StreamFormat> format;
    std::optional<Length> decoded;
    // From the Xing/Info frame, or from the size at a constant bit rate; nothing
    // for a variable bit rate without an Info frame, where the headers claim nothing.
    std::optional<Length> claimed;
    std::size_t damagedFrames = 0;
    // Of what was decoded; nothing when no sound was.
    std::optional<Loudness> loudness;
    // The file as the check found it when it opened it, so that a caller can tell
    // whether the name still leads to the content checked.
    std::optional<platform::FileStamp> stamp;
};

// How far a check has come, from 0 to 1, for a window that waits for its end.
using CheckProgress = std::atomic<float>;

// Checks the file, returning promptly once `abandon` turns true, and tells how far it
// has come through `progress` where one is given. Never throws: every failure is a
// verdict.
FileCheck CheckFile(const std::string& path, const std::atomic<bool>& abandon, CheckProgress* progress = nullptr);

}  // namespace audio
