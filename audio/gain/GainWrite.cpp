/*
 * Runs StreamWithGain over a file on disk, with adapters that pass its blocks to the caller's
 * writer and its progress on as a fraction, and turns the result's flags into success or one
 * message.
 */
#include "audio/gain/GainWrite.h"

#include "audio/frames/ByteSource.h"
#include "audio/gain/LosslessGain.h"

namespace audio {

GainWriting WriteWithGain(const std::string& path, const int steps, const platform::ByteWriter& write,
                          WriteProgress* progress, const std::atomic<bool>& abandon)
{
    FileBytes source(path);
    if (!source.IsOpen())
        return {false, source.Problem()};
    const GainStreamResult streamed = StreamWithGain(
        source, steps,
        [&write](const unsigned char* bytes, std::size_t count) {
            return write(reinterpret_cast<const char*>(bytes), count);
        },
        [progress](std::uint64_t done, std::uint64_t total) {
            // An empty file reports a total of 0, which must not become a divisor.
            if (progress != nullptr && total > 0)
                progress->store(static_cast<float>(static_cast<double>(done) / static_cast<double>(total)),
                                std::memory_order_relaxed);
        },
        &abandon);
    // More than one flag can be set at once; a failed read is named ahead of a cancelled run. The
    // fixed text serves when the source has no message of its own.
    if (streamed.readFailed)
        return {false, source.Problem().empty() ? "the file could not be read to its end" : source.Problem()};
    if (streamed.abandoned)
        return {false, "called off"};
    if (streamed.writeFailed)
        return {false, "the copy could not be written"};
    return {true, {}};
}

}  // namespace audio
