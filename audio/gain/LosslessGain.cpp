#include "audio/gain/LosslessGain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "audio/frames/ByteSource.h"
#include "audio/frames/FrameWalk.h"

namespace audio {

namespace {

constexpr double HighestTruePeakDbtp = -1.0;
constexpr std::size_t HeaderBytes = 4;
constexpr std::size_t CrcBytes = 2;

// The most a frame's rewrite touches: its header, its CRC and the longest side
// information.
constexpr std::size_t LongestFramePrefix = HeaderBytes + CrcBytes + 32;

// Bits counted from the most significant bit of the first byte.
unsigned ReadBits(const unsigned char* bytes, std::size_t firstBit, int count)
{
    unsigned value = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t bit = firstBit + static_cast<std::size_t>(i);
        value = (value << 1) | ((bytes[bit / 8] >> (7 - bit % 8)) & 1u);
    }
    return value;
}

void WriteBits(unsigned char* bytes, std::size_t firstBit, int count, unsigned value)
{
    for (int i = 0; i < count; ++i) {
        const std::size_t bit = firstBit + static_cast<std::size_t>(i);
        const unsigned mask = 1u << (7 - bit % 8);
        const unsigned on = (value >> (count - 1 - i)) & 1u;
        unsigned char& byte = bytes[bit / 8];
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

// The bytes of a frame that a gain change rewrites: header, CRC and side
// information. Nothing for the frames it leaves alone, among them a frame too short
// to hold its side information (a free-format size learnt from another frame): what
// would be its side information belongs to the next frame or a tag.
std::size_t RewrittenBytes(const FrameSpan& frame)
{
    const MpegHeader& header = frame.header;
    if (header.layer != 3 || frame.isInfoFrame)
        return 0;
    const std::size_t prefix = HeaderBytes + (header.hasCrc ? CrcBytes : 0) + header.SideInfoBytes();
    return prefix <= frame.bytes ? prefix : 0;
}

// CRC-16 as the MPEG audio standard has it (polynomial 0x8005, starting at all
// ones) over the header's last two bytes and the side information.
unsigned LayerIIICrc(const unsigned char* frame, std::size_t sideInfoBytes)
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
    feed(frame[2]);
    feed(frame[3]);
    for (std::size_t i = 0; i < sideInfoBytes; ++i)
        feed(frame[HeaderBytes + CrcBytes + i]);
    return crc;
}

// Moves the gain of every granule in the frame whose rewritten bytes `frame` holds;
// how many granules stopped at an end of the range.
std::size_t ChangeFrame(unsigned char* frame, const MpegHeader& header, int steps)
{
    std::size_t clamped = 0;
    const std::size_t sideInfo = HeaderBytes + (header.hasCrc ? CrcBytes : 0);
    const std::size_t granules = static_cast<std::size_t>(header.Granules()) * header.Channels();
    for (std::size_t granule = 0; granule < granules; ++granule) {
        const std::size_t bit = sideInfo * 8 + GranulesStartBit(header) + granule * GranuleBits(header) + GlobalGainBit;
        const int gain = static_cast<int>(ReadBits(frame, bit, GlobalGainBits)) + steps;
        if (gain < 0 || gain > 255)
            ++clamped;
        WriteBits(frame, bit, GlobalGainBits, static_cast<unsigned>(std::clamp(gain, 0, 255)));
    }
    if (header.hasCrc) {
        const unsigned crc = LayerIIICrc(frame, header.SideInfoBytes());
        frame[HeaderBytes] = static_cast<unsigned char>(crc >> 8);
        frame[HeaderBytes + 1] = static_cast<unsigned char>(crc & 0xFF);
    }
    return clamped;
}

// The source's bytes gathered in one block on their way to the sink, the rewritten
// ones among them.
class GainStream {
public:
    GainStream(ByteSource& source, int steps, const ByteSink& write, const GainStreamProgress& progress,
               const std::atomic<bool>* abandon)
        : source_(source), steps_(steps), write_(write), progress_(progress), abandon_(abandon)
    {
    }

    GainStreamResult Run()
    {
        if (steps_ != 0) {
            const FrameWalk walk = WalkFrames(
                source_, [this](const FrameSpan& frame) { return Frame(frame); }, abandon_);
            result_.abandoned = result_.abandoned || walk.abandoned;
        }
        if (!Stopped())
            CopyUpTo(source_.Size());
        if (!Stopped())
            Flush();
        result_.readFailed = result_.readFailed || source_.ReadFailed();
        return result_;
    }

private:
    bool Stopped()
    {
        if (abandon_ && abandon_->load(std::memory_order_relaxed))
            result_.abandoned = true;
        return result_.abandoned || result_.writeFailed || result_.readFailed;
    }

    bool Frame(const FrameSpan& frame)
    {
        const std::size_t rewritten = RewrittenBytes(frame);
        if (rewritten == 0)
            return true;
        if (!CopyUpTo(frame.offset))
            return false;
        std::array<unsigned char, LongestFramePrefix> prefix{};
        if (source_.CopyAt(frame.offset, prefix.data(), rewritten) != rewritten) {
            result_.readFailed = true;
            return false;
        }
        result_.granulesClamped += ChangeFrame(prefix.data(), frame.header, steps_);
        ++result_.framesChanged;
        copied_ += rewritten;
        return Append(prefix.data(), rewritten);
    }

    // The source's bytes from where the output stands up to `end`.
    bool CopyUpTo(std::uint64_t end)
    {
        while (copied_ < end) {
            if ((filled_ == block_.size() && !Flush()) || Stopped())
                return false;
            const auto piece =
                static_cast<std::size_t>(std::min<std::uint64_t>(end - copied_, block_.size() - filled_));
            if (source_.CopyAt(copied_, block_.data() + filled_, piece) != piece) {
                result_.readFailed = true;
                return false;
            }
            filled_ += piece;
            copied_ += piece;
        }
        return true;
    }

    bool Append(const unsigned char* bytes, std::size_t count)
    {
        while (count > 0) {
            if (filled_ == block_.size() && !Flush())
                return false;
            const std::size_t piece = std::min(count, block_.size() - filled_);
            std::copy(bytes, bytes + piece, block_.begin() + static_cast<std::ptrdiff_t>(filled_));
            filled_ += piece;
            bytes += piece;
            count -= piece;
        }
        return true;
    }

    bool Flush()
    {
        if (filled_ > 0 && !write_(block_.data(), filled_)) {
            result_.writeFailed = true;
            return false;
        }
        written_ += filled_;
        filled_ = 0;
        if (progress_)
            progress_(written_, source_.Size());
        return true;
    }

    ByteSource& source_;
    const int steps_;
    const ByteSink& write_;
    const GainStreamProgress& progress_;
    const std::atomic<bool>* const abandon_;
    std::vector<unsigned char> block_ = std::vector<unsigned char>(GainStreamBlockBytes);
    std::size_t filled_ = 0;
    std::uint64_t copied_ = 0;   // of the source, into the block or written
    std::uint64_t written_ = 0;  // to the sink
    GainStreamResult result_;
};

}  // namespace

GainStreamResult StreamWithGain(ByteSource& source, const int steps, const ByteSink& write,
                                const GainStreamProgress& progress, const std::atomic<bool>* abandon)
{
    return GainStream(source, steps, write, progress, abandon).Run();
}

GainChange ChangeGain(const std::string& mp3, const int steps)
{
    GainChange change;
    change.bytes.reserve(mp3.size());
    MemoryBytes source(mp3);
    const GainStreamResult result =
        StreamWithGain(source, steps, [&change](const unsigned char* bytes, std::size_t count) {
            change.bytes.append(reinterpret_cast<const char*>(bytes), count);
            return true;
        });
    change.framesChanged = result.framesChanged;
    change.granulesClamped = result.granulesClamped;
    return change;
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
