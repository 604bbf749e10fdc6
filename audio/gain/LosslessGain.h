#pragma once
// Loudness changed without decoding and encoding again: every Layer III granule
// carries an 8-bit global gain, of which each step is 1.5 dB (a quarter power of two
// in amplitude), so changing that number changes the loudness and nothing else.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace audio {

class ByteSource;

// 20 log10(2^(1/4)): one step of global gain.
inline constexpr double DecibelsPerGainStep = 1.5051499783199060;

struct GainChange {
    std::string bytes;
    std::size_t framesChanged = 0;
    // Granules whose gain would have left 0..255 and stopped at the end instead.
    std::size_t granulesClamped = 0;
};

// The MP3's bytes with the global gain of every Layer III granule moved by `steps`
// (down when negative), kept within 0..255. Frame sizes stay as they are; the Info
// frame, frames of other layers, frames too short for their side information, tags
// and any other bytes pass through unchanged; a frame's CRC is made anew.
GainChange ChangeGain(const std::string& mp3, int steps);

struct GainStreamResult {
    std::size_t framesChanged = 0;
    std::size_t granulesClamped = 0;
    bool abandoned = false;
    bool writeFailed = false;  // the sink said stop
    bool readFailed = false;   // the source gave fewer bytes than it holds
};

// Takes the next bytes of the output, at most GainStreamBlockBytes at a time; false
// stops the stream.
using ByteSink = std::function<bool(const unsigned char* bytes, std::size_t count)>;
// The bytes written so far, of all there are.
using GainStreamProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

inline constexpr std::size_t GainStreamBlockBytes = 64 * 1024;

// ChangeGain's output for `source`, written front to back into `write` in one pass:
// memory stays a few blocks however long the file. Reports progress a block at a
// time and at the end, and stops early, with the output incomplete, when `abandon`
// turns true or a read or write fails.
GainStreamResult StreamWithGain(ByteSource& source, int steps, const ByteSink& write,
                                const GainStreamProgress& progress = {}, const std::atomic<bool>* abandon = nullptr);

// The steps that bring a chosen file as loud as the original track: the loudness
// difference in steps of 1.5 dB, rounded, but never so many that the chosen file's
// true peak rises above -1 dBTP. 0 when a loudness is unknown (silence).
int GainStepsFor(double chosenLufs, double chosenTruePeakDbtp, double originalLufs);

}  // namespace audio
