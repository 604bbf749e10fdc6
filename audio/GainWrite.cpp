/*
 * Reads a whole file with its gain changed, then hands the bytes to the writer in blocks, so that
 * abandon and progress are served between writes. Nothing is written if the reading fails.
 */
#include "audio/GainWrite.h"

#include "audio/LosslessGain.h"

namespace audio {

GainWriting WriteWithGain(const std::string& path, const int steps, const platform::ByteWriter& write,
                          GainProgress* progress, const std::atomic<bool>& abandon)
{
    const GainedFile gained = ReadWithGain(path, steps);
    if (!gained.bytes)
        return {false, gained.problem};
    constexpr std::size_t Block = 1 << 16;
    const std::string& bytes = *gained.bytes;
    // 150000 bytes go out as 65536, 65536 and 18928.
    for (std::size_t at = 0; at < bytes.size(); at += Block) {
        if (abandon)
            return {false, "called off"};
        if (!write(bytes.data() + at, std::min(Block, bytes.size() - at)))
            return {false, "the copy could not be written"};
        if (progress != nullptr)
            progress->store(static_cast<float>(at) / static_cast<float>(bytes.size()));
    }
    return {true, {}};
}

}  // namespace audio
