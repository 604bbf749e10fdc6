#pragma once
// Where the frames of an MP3 file lie among its bytes: after the ID3v2 tags at the
// start, before the ID3v1, APE and Lyrics3 tags at the end, frame after frame, and
// where that run breaks off because bytes are missing or damaged.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "audio/frames/ByteSource.h"
#include "audio/frames/MpegHeader.h"

namespace audio {

// The Xing ("Info" at a constant bit rate) frame that encoders put ahead of the
// audio: a frame of silence whose data tells how many frames follow.
struct InfoFrame {
    bool constantBitRate = false;         // "Info" rather than "Xing"
    std::optional<std::uint32_t> frames;  // the audio frames it says follow
    // From the encoder's extension (LAME's, which others copy): the samples of
    // silence it put before and after the sound, which a decoder drops again.
    int encoderDelay = 0;
    int encoderPadding = 0;
};

struct FrameSpan {
    std::uint64_t offset = 0;
    std::size_t bytes = 0;
    MpegHeader header;
    bool isInfoFrame = false;
};

struct FrameWalk {
    std::uint64_t audioBegin = 0;  // after the tags at the start
    std::uint64_t audioEnd = 0;    // before the tags at the end
    std::size_t audioFrames = 0;   // the Info frame not counted
    // Places where the run of frames broke off and was picked up again further on,
    // or ended in bytes that are no frame: each is at least one damaged frame.
    std::size_t breaks = 0;
    bool lastFrameCut = false;  // the last frame runs past the end of the audio
    // A run of frames of another version, layer or sample rate follows the first:
    // files of different formats put one after the other.
    bool formatChanges = false;
    std::optional<MpegHeader> firstHeader;
    std::optional<InfoFrame> info;
    int lowestKbps = 0;  // over the audio frames; 0 for free format
    int highestKbps = 0;
    std::uint64_t audioFrameBytes = 0;
    bool abandoned = false;
};

// Whether the walk goes on.
using FrameVisitor = std::function<bool(const FrameSpan&)>;

// Walks the bytes from start to end, handing every frame found to `visit` (which may
// be empty), and stops early when `abandon` turns true or `visit` says so. The frames
// come in the order of their offsets, each lying whole between audioBegin and
// audioEnd: a visitor may rewrite a frame's bytes without reaching into a tag.
FrameWalk WalkFrames(ByteSource& bytes, const FrameVisitor& visit = {}, const std::atomic<bool>* abandon = nullptr);

}  // namespace audio
