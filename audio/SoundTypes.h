#pragma once
// The values the sound interface speaks in: a check's verdict with the format,
// lengths and loudness it found, a file's ID3v2 names, how a gain write ended, and
// how far a long call has come. Types alone, so that a window that shows them
// includes none of the sound code's work.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileServices.h"

namespace audio {

enum class MpegVersion { Mpeg1, Mpeg2, Mpeg25 };
enum class ChannelMode { Stereo, JointStereo, DualChannel, Mono };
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

// A file's loudness as EBU R 128 has it measured.
struct Loudness {
    // Integrated loudness; minus infinity for silence, which the gates leave nothing of.
    double integratedLufs = 0;
    // The highest true peak of any channel; minus infinity for silence.
    double truePeakDbtp = 0;
};

// What a file that is no MPEG audio looks like, so that the user learns "this is a
// WAV file" rather than only "not MPEG audio".
enum class Lookalike { Unknown, Wav, Ogg, Flac, Mp4, Text };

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

// A song in a format the game does not play that the converter reads: FLAC, Ogg,
// AAC, WAV and the like, or MPEG audio the game's decoder gives up on.
struct Song {
    std::string codec;  // as people know it: "FLAC", "Ogg Vorbis", "AAC", "PCM", ...
    int sampleRate = 0;
    int channels = 0;
    std::optional<Length> decoded;  // at its own rate, once decoded whole
    std::size_t damagedBlocks = 0;  // blocks the codec could not decode and passed over
};

// What the check of a file found: the whole file decoded, its format, its exact
// length against the length its headers claim, and its loudness.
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
    // Where the file is no MPEG audio the game plays, the song the converter reads in
    // it, decoded whole (loudness is then the song's); nothing where it reads none.
    std::optional<Song> song;
};

// How far a check has come, from 0 to 1, for a window that waits for its end.
using CheckProgress = std::atomic<float>;

// The artist and title that a file's ID3v2 tag names.
struct SongTags {
    std::string artist;  // UTF-8; empty when the tag names none
    std::string title;
};

// How far a gain write or a conversion has come, from 0 to 1, for a window that
// waits for its end.
using WriteProgress = std::atomic<float>;

struct GainWriting {
    bool complete = false;  // every byte was handed to the writer
    std::string problem;    // otherwise why not: the read's reason, or that it was called off
};

// The form a song is converted to: the original track's MPEG version (by its sample
// rate), sample rate and channels, at the original's bit rate or the next above it.
struct ConversionTarget {
    StreamFormat form;
    // The integrated loudness to bring the copy to, where it is to be matched.
    std::optional<double> loudnessLufs;
};

struct Conversion {
    bool complete = false;  // the whole song was handed to the writers, in the target's form
    std::string problem;    // otherwise why not
    SongTags tags;          // the title and artist the song's own tags name
};

}  // namespace audio
