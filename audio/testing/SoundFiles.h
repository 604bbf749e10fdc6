#pragma once
// Sound files for the tests of every layer: MP3s made by LAME, tags written byte by
// byte, other formats dressed up as MP3, and the reference decoding of a file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/Mp3Encoder.h"

namespace audio::testing {

// An MP3 of the little tune (seed 1), stereo at 44.1 kHz unless the settings say
// otherwise.
std::string TuneMp3(double seconds, const demo::Mp3Settings& settings = {}, int sampleRate = 44100, int channels = 2);

enum class TextEncoding { Latin1, Utf16, Utf8 };

// An ID3v2 tag of version 2, 3 or 4 with a title and an artist frame (either left
// out when empty), the texts given in UTF-8 and stored in `encoding` (UTF-8 only in
// version 4), followed by `padding` zero bytes.
std::string Id3v2Tag(int version, const std::string& title, const std::string& artist,
                     TextEncoding encoding = TextEncoding::Latin1, std::size_t padding = 0);

// Sizes as ID3v2 writes them: `bytes` bytes most significant first (version 2.3),
// and four bytes of seven bits each (version 2.4 and every tag header).
std::string BigEndian(std::uint32_t value, int bytes);
std::string Synchsafe(std::uint32_t value);

// A 128-byte ID3v1 tag.
std::string Id3v1TagBytes(const std::string& title, const std::string& artist);

// A WAV file of 16-bit PCM.
std::string WavFile(const demo::Pcm& pcm);

// `count` MPEG-1 Layer II frames, 128 kbit/s, 44.1 kHz, stereo, each allocating no
// bits to any subband: silence, made by hand as Debian's encoders make no Layer II.
std::string SilentLayerIIFrames(std::size_t count);

// The file sox makes for a second of a tone, for a name whose extension tells sox
// the format ("x.ogg", "x.flac"); empty when sox is not there to make it.
std::string SoxFile(const std::string& folder, const std::string& name);

// A song Debian's ffmpeg command makes at folder/name, whose extension picks the
// container, from the aevalsrc source `tone` ("expr|expr:c=stereo:s=48000:d=4")
// with the output arguments `output` ("-c:a flac -sample_fmt s16", tags, ...); its
// full name, or empty when ffmpeg is not there to make it.
std::string FfmpegSong(const std::string& folder, const std::string& name, const std::string& tone,
                       const std::string& output);

// The offsets of the MPEG frames of a file LAME made (no tags), found by walking
// from header to header, in free format from one header to the next like it.
std::vector<std::size_t> FrameOffsets(const std::string& mp3);

// The whole file decoded by libmpg123 to 16-bit samples, interleaved.
std::vector<std::int16_t> DecodedSamples(const std::string& path);

}  // namespace audio::testing
