// The frame walk over any bytes: the audio lies between the tags at both ends, and
// the frames it hands out lie whole inside the audio, one after the other, each
// starting with the header it was taken for; the counts add up.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "audio/frames/ByteSource.h"
#include "audio/frames/FrameWalk.h"
#include "audio/frames/MpegHeader.h"

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

bool SameHeader(const audio::MpegHeader& a, const audio::MpegHeader& b)
{
    return a.version == b.version && a.layer == b.layer && a.kbps == b.kbps && a.sampleRate == b.sampleRate &&
           a.padded == b.padded && a.hasCrc == b.hasCrc && a.mode == b.mode;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    audio::MemoryBytes source(bytes);
    std::vector<audio::FrameSpan> frames;
    const audio::FrameWalk walk = audio::WalkFrames(source, [&frames](const audio::FrameSpan& frame) {
        frames.push_back(frame);
        return true;
    });

    Require(walk.audioBegin <= walk.audioEnd && walk.audioEnd <= size);
    Require(!walk.abandoned);
    // An ID3v2 tag at the start, an ID3v1 tag at the end: the audio lies after and before.
    if (size >= 10 && bytes.compare(0, 3, "ID3") == 0 && data[3] != 0xFF && data[4] != 0xFF) {
        std::uint64_t tagBytes = 10;
        for (std::size_t i = 6; i < 10; ++i)
            tagBytes += std::uint64_t{data[i] & 0x7Fu} << (7 * (9 - i));
        Require(walk.audioBegin >= std::min<std::uint64_t>(size, tagBytes));
    }
    if (size >= 128 && bytes.compare(size - 128, 3, "TAG") == 0)
        Require(walk.audioEnd <= size - 128 || walk.audioEnd == walk.audioBegin);

    std::uint64_t end = walk.audioBegin;
    std::size_t audioFrames = 0;
    std::uint64_t audioFrameBytes = 0;
    int lowest = 0;
    int highest = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const audio::FrameSpan& frame = frames[i];
        Require(frame.offset >= end && frame.bytes >= 4 && frame.offset + frame.bytes <= walk.audioEnd);
        end = frame.offset + frame.bytes;
        const std::optional<audio::MpegHeader> header = audio::ReadMpegHeader(data + frame.offset);
        Require(header && SameHeader(*header, frame.header));
        Require(header->kbps == 0 || frame.bytes == header->FrameBytes());
        Require(!frame.isInfoFrame || (i == 0 && header->layer == 3));
        if (frame.isInfoFrame)
            continue;
        lowest = audioFrames == 0 ? header->kbps : std::min(lowest, header->kbps);
        highest = std::max(highest, header->kbps);
        if (audioFrames == 0)
            Require(walk.firstHeader && SameHeader(*walk.firstHeader, *header));
        ++audioFrames;
        audioFrameBytes += frame.bytes;
    }
    Require(walk.audioFrames == audioFrames && walk.audioFrameBytes == audioFrameBytes);
    Require(walk.firstHeader.has_value() == (audioFrames > 0));
    Require(walk.info.has_value() == (!frames.empty() && frames.front().isInfoFrame));
    Require(walk.lowestKbps == lowest && walk.highestKbps == highest);

    // A visitor that stops the walk gets no frame after it said so.
    std::size_t visits = 0;
    audio::WalkFrames(source, [&visits](const audio::FrameSpan&) { return ++visits < 2; });
    Require(visits == std::min<std::size_t>(frames.size(), 2));
    return 0;
}
