#pragma once
// The four bytes that start every MPEG audio frame, read as the standard lays them out.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "audio/SoundTypes.h"

namespace audio {

struct MpegHeader {
    MpegVersion version = MpegVersion::Mpeg1;
    int layer = 3;
    int kbps = 0;  // 0: free format, the frame's size follows from where the next one starts
    int sampleRate = 44100;
    bool padded = false;
    bool hasCrc = false;
    ChannelMode mode = ChannelMode::Stereo;

    int Channels() const { return mode == ChannelMode::Mono ? 1 : 2; }
    int SamplesPerFrame() const;
    // The whole frame with its header; for free format, the size without padding
    // must be given, as the header does not tell it.
    std::size_t FrameBytes(std::size_t freeFormatBytes = 0) const;
    // The bytes of one padding slot: 4 in Layer I, else 1.
    std::size_t PaddingBytes() const { return padded ? (layer == 1 ? 4 : 1) : 0; }
    // Layer III: the side information after the header and its CRC.
    std::size_t SideInfoBytes() const;
    // Layer III: granules per frame, 2 in MPEG-1 and 1 in MPEG-2 and 2.5.
    int Granules() const { return version == MpegVersion::Mpeg1 ? 2 : 1; }
};

// The header at `bytes` (four of them), or nothing when they are not one: no sync,
// or a reserved version, layer, bit rate or sample rate.
std::optional<MpegHeader> ReadMpegHeader(const unsigned char* bytes);

// Whether two headers can belong to one stream: the same version, layer and sample
// rate, and both free format or neither.
bool SameStream(const MpegHeader& a, const MpegHeader& b);

}  // namespace audio
