/*
 * Turns the four header bytes into fields and derives frame sizes from them with two tables and
 * integer arithmetic. ReadMpegHeader refuses reserved values before it indexes the tables, so a
 * header it returns has a nonzero sample rate for FrameBytes to divide by. SameStream then
 * compares two such headers.
 */
#include "audio/frames/MpegHeader.h"

namespace audio {

namespace {

// Bit rates in kbit/s by bit-rate index; index 0 is free format, 15 is reserved.
constexpr int Kbps[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 Layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 Layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 Layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2/2.5 Layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2/2.5 Layers II, III
};

// The row is the numeric value of MpegVersion, so the two orders must match.
constexpr int SampleRates[3][3] = {
    {44100, 48000, 32000},  // MPEG-1
    {22050, 24000, 16000},  // MPEG-2
    {11025, 12000, 8000},   // MPEG-2.5
};

}  // namespace

int MpegHeader::SamplesPerFrame() const
{
    if (layer == 1)
        return 384;
    if (layer == 2 || version == MpegVersion::Mpeg1)
        return 1152;
    return 576;
}

std::size_t MpegHeader::FrameBytes(std::size_t freeFormatBytes) const
{
    if (kbps == 0)
        return freeFormatBytes + PaddingBytes();
    const std::size_t bitsPerSecond = static_cast<std::size_t>(kbps) * 1000;
    const auto rate = static_cast<std::size_t>(sampleRate);
    if (layer == 1)
        return (12 * bitsPerSecond / rate) * 4 + PaddingBytes();
    // Samples over 8 turns bits into bytes: 128 kbit/s in MPEG-1 Layer III at 44100 Hz gives 144 *
    // 128000 / 44100 = 417 bytes, or 418 when padded.
    const std::size_t perSample = static_cast<std::size_t>(SamplesPerFrame()) / 8;
    return perSample * bitsPerSecond / rate + PaddingBytes();
}

std::size_t MpegHeader::SideInfoBytes() const
{
    if (version == MpegVersion::Mpeg1)
        return mode == ChannelMode::Mono ? 17 : 32;
    return mode == ChannelMode::Mono ? 9 : 17;
}

std::optional<MpegHeader> ReadMpegHeader(const unsigned char* bytes)
{
    // The bytes FF FB 90 00 pass as MPEG-1 Layer III without CRC, 128 kbit/s, 44100 Hz.
    if (bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int versionBits = (bytes[1] >> 3) & 3;
    const int layerBits = (bytes[1] >> 1) & 3;
    const int bitRateIndex = bytes[2] >> 4;
    const int rateIndex = (bytes[2] >> 2) & 3;
    // These tests also keep the indexes within the 15 and 3 columns of the tables.
    if (versionBits == 1 || layerBits == 0 || bitRateIndex == 15 || rateIndex == 3)
        return std::nullopt;

    MpegHeader header;
    header.version = versionBits == 3   ? MpegVersion::Mpeg1
                     : versionBits == 2 ? MpegVersion::Mpeg2
                                        : MpegVersion::Mpeg25;
    // The layer bits count backwards: 3 is Layer I, 1 is Layer III.
    header.layer = 4 - layerBits;
    header.hasCrc = (bytes[1] & 1) == 0;
    header.sampleRate = SampleRates[static_cast<int>(header.version)][rateIndex];
    const int table = header.version == MpegVersion::Mpeg1 ? header.layer - 1 : (header.layer == 1 ? 3 : 4);
    header.kbps = Kbps[table][bitRateIndex];
    header.padded = (bytes[2] & 2) != 0;
    header.mode = static_cast<ChannelMode>(bytes[3] >> 6);
    return header;
}

bool SameStream(const MpegHeader& a, const MpegHeader& b)
{
    // The bit rate itself may differ, as it does from frame to frame at a variable bit rate.
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate &&
           (a.kbps == 0) == (b.kbps == 0);
}

}  // namespace audio
