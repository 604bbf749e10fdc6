// The lossless gain over any bytes: the size stays, and only the global gain of
// each granule and the CRC of a frame whose side information lies whole inside it
// may change, the CRC made right. The frames stay where they were wherever the walk
// needs no scan past damaged bytes (such a scan may take rewritten side information
// for a header); where they do, the opposite steps bring the bytes back unless a
// gain stopped at an end of its range. The stream, a block at a time, writes what
// the whole-string form returns.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/frames/ByteSource.h"
#include "audio/frames/FrameWalk.h"
#include "audio/frames/MpegHeader.h"
#include "audio/gain/LosslessGain.h"

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "does not hold: %s\n", what);
        std::abort();
    }
}

// Small steps and whole ranges, taken from the input's length so that every seed
// serves the frame walk's fuzzer as well.
int StepsFor(std::size_t size)
{
    constexpr int Steps[] = {1, -1, 2, -3, 5, -8, 13, -40, 100, -255, 255, 0};
    return Steps[size % std::size(Steps)];
}

struct Walked {
    audio::FrameWalk walk;
    std::vector<audio::FrameSpan> frames;
    // Every frame found header to header from the start of the audio on.
    bool unbroken() const { return walk.breaks == 0 && (frames.empty() || frames[0].offset == walk.audioBegin); }
};

Walked Walk(const std::string& bytes)
{
    audio::MemoryBytes source(bytes);
    Walked walked;
    walked.walk = audio::WalkFrames(source, [&walked](const audio::FrameSpan& frame) {
        walked.frames.push_back(frame);
        return true;
    });
    return walked;
}

bool SameFrames(const std::vector<audio::FrameSpan>& a, const std::vector<audio::FrameSpan>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const audio::FrameSpan& x, const audio::FrameSpan& y) {
        return x.offset == y.offset && x.bytes == y.bytes && x.isInfoFrame == y.isInfoFrame;
    });
}

struct Rewritable {
    bool whole = false;  // the side information lies whole inside the frame
    bool hasCrc = false;
};

// Marks in `mask` the bits of the frame that a gain change may flip, as the standard
// lays out Layer III side information: the 16 of the CRC, and the 8 of global_gain
// of each granule of each channel, after main_data_begin, the private bits and
// (MPEG-1) scfsi, 21 bits into each granule's 59 (MPEG-1) or 63 bits.
Rewritable MarkRewritable(const audio::FrameSpan& frame, std::string& mask)
{
    const audio::MpegHeader& header = frame.header;
    const std::size_t crc = header.hasCrc ? 2 : 0;
    if (header.layer != 3 || frame.isInfoFrame || 4 + crc + header.SideInfoBytes() > frame.bytes)
        return {};
    const bool mpeg1 = header.version == audio::MpegVersion::Mpeg1;
    const bool mono = header.Channels() == 1;
    const std::size_t start = (frame.offset + 4 + crc) * 8 + (mpeg1 ? (mono ? 18 : 20) : (mono ? 9 : 10));
    const std::size_t granules = static_cast<std::size_t>(header.Granules() * header.Channels());
    for (std::size_t granule = 0; granule < granules; ++granule) {
        for (std::size_t bit = 0; bit < 8; ++bit) {
            const std::size_t at = start + granule * (mpeg1 ? 59 : 63) + 21 + bit;
            mask[at / 8] = static_cast<char>(mask[at / 8] | (0x80 >> (at % 8)));
        }
    }
    if (crc != 0) {
        mask[frame.offset + 4] = '\xFF';
        mask[frame.offset + 5] = '\xFF';
    }
    return {true, crc != 0};
}

unsigned Crc16(const std::string& bytes, std::size_t frame, std::size_t sideInfoBytes)
{
    unsigned crc = 0xFFFF;
    std::string covered = bytes.substr(frame + 2, 2) + bytes.substr(frame + 6, sideInfoBytes);
    for (const char c : covered) {
        for (int bit = 7; bit >= 0; --bit) {
            const unsigned in = (static_cast<unsigned char>(c) >> bit) & 1u;
            crc = ((crc << 1) & 0xFFFF) ^ ((in ^ ((crc >> 15) & 1u)) != 0 ? 0x8005 : 0);
        }
    }
    return crc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const int steps = StepsFor(size);
    const audio::GainChange change = audio::ChangeGain(input, steps);
    const std::string& output = change.bytes;
    Require(output.size() == input.size(), "same size");

    const Walked before = Walk(input);
    const std::vector<audio::FrameSpan>& frames = before.frames;
    const bool sameFrames = SameFrames(frames, Walk(output).frames);
    Require(sameFrames || !before.unbroken(), "same frames");
    std::string mask(size, '\0');
    std::vector<std::size_t> crcs;
    std::size_t rewritable = 0;
    for (const audio::FrameSpan& frame : frames) {
        const Rewritable rewritten = MarkRewritable(frame, mask);
        rewritable += rewritten.whole ? 1 : 0;
        if (rewritten.whole && rewritten.hasCrc)
            crcs.push_back(frame.offset);
    }
    Require(change.framesChanged == (steps == 0 ? 0 : rewritable), "every whole frame changed");
    for (std::size_t i = 0; i < size; ++i)
        Require(((input[i] ^ output[i]) & ~mask[i]) == 0, "only gain and CRC bits changed");
    if (steps != 0) {
        for (const std::size_t frame : crcs) {
            const audio::FrameSpan& span = *std::find_if(
                frames.begin(), frames.end(), [frame](const audio::FrameSpan& f) { return f.offset == frame; });
            const unsigned stored =
                (static_cast<unsigned char>(output[frame + 4]) << 8) | static_cast<unsigned char>(output[frame + 5]);
            Require(stored == Crc16(output, frame, span.header.SideInfoBytes()), "CRC right");
        }
    }

    if (change.granulesClamped == 0 && sameFrames) {
        std::string back = audio::ChangeGain(output, -steps).bytes;
        // A CRC that was wrong comes back right.
        for (const std::size_t frame : crcs) {
            back[frame + 4] = input[frame + 4];
            back[frame + 5] = input[frame + 5];
        }
        Require(back == input, "opposite steps restore");
    }

    audio::MemoryBytes source(input);
    std::string streamed;
    std::uint64_t reported = 0;
    const audio::GainStreamResult result = audio::StreamWithGain(
        source, steps,
        [&streamed](const unsigned char* bytes, std::size_t count) {
            Require(count > 0 && count <= audio::GainStreamBlockBytes, "bounded blocks");
            streamed.append(reinterpret_cast<const char*>(bytes), count);
            return true;
        },
        [&reported, size](std::uint64_t done, std::uint64_t total) {
            Require(done >= reported && total == size, "progress forward");
            reported = done;
        });
    Require(streamed == output && reported == size, "streamed as the string");
    Require(result.framesChanged == change.framesChanged && result.granulesClamped == change.granulesClamped,
            "streamed counts as the string");
    Require(!result.abandoned && !result.readFailed && !result.writeFailed, "stream ran through");
    return 0;
}
