#include "audio/LosslessGain.h"

#include <algorithm>
#include <cmath>

#include "audio/ByteSource.h"
#include "audio/FrameWalk.h"
#include "platform/InputFile.h"

namespace audio {

namespace {

constexpr double HighestTruePeakDbtp = -1.0;
constexpr std::size_t HeaderBytes = 4;
constexpr std::size_t CrcBytes = 2;

// Bits counted from the most significant bit of the first byte.
unsigned ReadBits(const std::string& bytes, std::size_t firstBit, int count)
{
    unsigned value = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t bit = firstBit + static_cast<std::size_t>(i);
        value = (value << 1) | ((static_cast<unsigned char>(bytes[bit / 8]) >> (7 - bit % 8)) & 1u);
    }
    return value;
}

void WriteBits(std::string& bytes, std::size_t firstBit, int count, unsigned value)
{
    for (int i = 0; i < count; ++i) {
        const std::size_t bit = firstBit + static_cast<std::size_t>(i);
        const unsigned mask = 1u << (7 - bit % 8);
        const unsigned on = (value >> (count - 1 - i)) & 1u;
        auto& byte = reinterpret_cast<unsigned char&>(bytes[bit / 8]);
        byte = static_cast<unsigned char>(on ? (byte | mask) : (byte & ~mask));
    }
}

// The bits of side information ahead of the first granule: main_data_begin, the
// private bits and, in MPEG-1, the scale factor selection.
std::size_t GranulesStartBit(const MpegHeader& header)
{
    const bool mono = header.Channels() == 1;
    if (header.version == MpegVersion::Mpeg1)
        return mono ? 18 : 20;
    return mono ? 9 : 10;
}

// Side information of one granule of one channel: 59 bits in MPEG-1, 63 in MPEG-2
// and 2.5, with global_gain 21 bits in, after part2_3_length and big_values.
constexpr std::size_t GlobalGainBit = 21;
constexpr int GlobalGainBits = 8;

std::size_t GranuleBits(const MpegHeader& header)
{
    return header.version == MpegVersion::Mpeg1 ? 59 : 63;
}

// CRC-16 as the MPEG audio standard has it (polynomial 0x8005, starting at all
// ones) over the header's last two bytes and the side information.
unsigned LayerIIICrc(const std::string& bytes, std::size_t frame, std::size_t sideInfoBytes)
{
    unsigned crc = 0xFFFF;
    const auto feed = [&crc](unsigned char byte) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool top = ((crc >> 15) ^ (byte >> bit)) & 1u;
            crc = (crc << 1) & 0xFFFF;
            if (top)
                crc ^= 0x8005;
        }
    };
    feed(static_cast<unsigned char>(bytes[frame + 2]));
    feed(static_cast<unsigned char>(bytes[frame + 3]));
    for (std::size_t i = 0; i < sideInfoBytes; ++i)
        feed(static_cast<unsigned char>(bytes[frame + HeaderBytes + CrcBytes + i]));
    return crc;
}

void ChangeFrame(GainChange& change, const FrameSpan& frame, int steps)
{
    const MpegHeader& header = frame.header;
    const std::size_t sideInfo = frame.offset + HeaderBytes + (header.hasCrc ? CrcBytes : 0);
    const std::size_t granules = static_cast<std::size_t>(header.Granules()) * header.Channels();
    for (std::size_t granule = 0; granule < granules; ++granule) {
        const std::size_t bit = sideInfo * 8 + GranulesStartBit(header) + granule * GranuleBits(header) + GlobalGainBit;
        const int gain = static_cast<int>(ReadBits(change.bytes, bit, GlobalGainBits)) + steps;
        if (gain < 0 || gain > 255)
            ++change.granulesClamped;
        WriteBits(change.bytes, bit, GlobalGainBits, static_cast<unsigned>(std::clamp(gain, 0, 255)));
    }
    if (header.hasCrc) {
        const unsigned crc = LayerIIICrc(change.bytes, frame.offset, header.SideInfoBytes());
        change.bytes[frame.offset + HeaderBytes] = static_cast<char>(crc >> 8);
        change.bytes[frame.offset + HeaderBytes + 1] = static_cast<char>(crc & 0xFF);
    }
    ++change.framesChanged;
}

}  // namespace

GainChange ChangeGain(const std::string& mp3, int steps)
{
    GainChange change{mp3};
    if (steps == 0)
        return change;
    MemoryBytes source(mp3);
    WalkFrames(source, [&](const FrameSpan& frame) {
        if (frame.header.layer == 3 && !frame.isInfoFrame)
            ChangeFrame(change, frame, steps);
    });
    return change;
}

GainedFile ReadWithGain(const std::string& path, const int steps)
{
    platform::InputFile file(path);
    if (!file.IsOpen())
        return {std::nullopt, file.Problem()};
    std::string bytes;
    std::string block(1 << 16, '\0');
    for (;;) {
        const std::optional<std::size_t> read = file.Read(block.data(), block.size());
        if (!read)
            return {std::nullopt, file.Problem()};
        if (*read == 0)
            break;
        bytes.append(block, 0, *read);
    }
    return {ChangeGain(bytes, steps).bytes, {}};
}

int GainStepsFor(double chosenLufs, double chosenTruePeakDbtp, double originalLufs)
{
    if (!std::isfinite(chosenLufs) || !std::isfinite(originalLufs))
        return 0;
    // No gain moves by more than its whole range.
    const double wanted = std::clamp((originalLufs - chosenLufs) / DecibelsPerGainStep, -255.0, 255.0);
    const int steps = static_cast<int>(std::lround(wanted));
    if (steps <= 0)
        return steps;
    // Louder only with a known peak, and only as far as it stays below the limit.
    if (!std::isfinite(chosenTruePeakDbtp))
        return 0;
    const double headroom = std::floor((HighestTruePeakDbtp - chosenTruePeakDbtp) / DecibelsPerGainStep);
    return static_cast<int>(std::min(static_cast<double>(steps), std::max(0.0, headroom)));
}

}  // namespace audio
