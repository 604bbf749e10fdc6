/*
 * Finds the MPEG audio frames of a file one after the other, hands each to a visitor and gathers
 * totals. Tags at both ends are cut off first, which fixes the range that later steps keep to. The
 * walk then goes from frame to frame by size, and where the chain breaks it scans for the next
 * frame that its follower confirms. The stream's header and a learnt free-format size are shared
 * by these steps, and decide which headers count as belonging.
 */
#include "audio/frames/FrameWalk.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace audio {

namespace {

constexpr std::size_t HeaderBytes = 4;
// The largest free-format frame libmpg123 decodes is smaller than this.
constexpr std::size_t LongestFreeFrame = 4096;
constexpr std::size_t ScanBlock = 64 * 1024;

std::uint32_t BigEndian32(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           bytes[3];
}

// Seven bits of each byte count, the top one is dropped: 00 00 02 01 is 2 * 128 + 1 = 257.
std::uint32_t Synchsafe32(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[0] & 0x7Fu} << 21) | (std::uint32_t{bytes[1] & 0x7Fu} << 14) |
           (std::uint32_t{bytes[2] & 0x7Fu} << 7) | (bytes[3] & 0x7Fu);
}

bool HasName(const std::vector<unsigned char>& data, std::size_t at, const char* name)
{
    return at + 4 <= data.size() && std::memcmp(&data[at], name, 4) == 0;
}

// Holds the state of a single walk, so one object serves one Run(). The visitor is kept by
// reference and must outlive it.
class Walker {
public:
    Walker(ByteSource& bytes, const FrameVisitor& visit, const std::atomic<bool>* abandon)
        : bytes_(bytes), visit_(visit), abandon_(abandon)
    {
    }

    FrameWalk Run()
    {
        walk_.audioBegin = AfterLeadingTags();
        // The trailing tags are sought without regard to the leading ones, so their start could
        // fall before audioBegin; the range is then empty instead of reversed. Both ends must
        // stand before Resync(), which reads up to audioEnd.
        walk_.audioEnd = std::max(walk_.audioBegin, BeforeTrailingTags());
        std::optional<std::uint64_t> at = Resync(walk_.audioBegin);
        while (at && *at < walk_.audioEnd) {
            if (Abandoned()) {
                walk_.abandoned = true;
                break;
            }
            at = NextFrame(*at);
        }
        return walk_;
    }

private:
    bool Abandoned() const { return abandon_ && abandon_->load(std::memory_order_relaxed); }

    std::optional<MpegHeader> HeaderAt(std::uint64_t offset)
    {
        std::array<unsigned char, HeaderBytes> header{};
        // A header that would reach into the trailing tags is not read, so tag bytes cannot
        // confirm a frame.
        if (offset + HeaderBytes > walk_.audioEnd || bytes_.CopyAt(offset, header.data(), HeaderBytes) != HeaderBytes)
            return std::nullopt;
        return ReadMpegHeader(header.data());
    }

    // ID3v2 tags, one or more, each with its ten-byte header and perhaps a footer.
    std::uint64_t AfterLeadingTags()
    {
        std::uint64_t at = 0;
        std::array<unsigned char, 10> header{};
        while (bytes_.CopyAt(at, header.data(), header.size()) == header.size() &&
               std::memcmp(header.data(), "ID3", 3) == 0 && header[3] != 0xFF && header[4] != 0xFF) {
            const bool hasFooter = (header[5] & 0x10) != 0;
            // The stored size leaves out header and footer: a size of 257 without a footer moves
            // on by 267, with one by 277.
            at += header.size() + Synchsafe32(&header[6]) + (hasFooter ? 10 : 0);
        }
        // A tag may claim more than the file holds.
        return std::min(at, bytes_.Size());
    }

    // ID3v1 at the very end, and before it APEv2 and Lyrics3v2, in whatever order.
    std::uint64_t BeforeTrailingTags()
    {
        std::uint64_t end = bytes_.Size();
        // Each tag found moves the end, and the next check looks before it. Passes repeat until
        // one finds nothing, whatever the order of the tags.
        for (bool found = true; found;) {
            found = false;
            std::array<unsigned char, 32> tail{};
            if (end >= 128 && bytes_.CopyAt(end - 128, tail.data(), 3) == 3 &&
                std::memcmp(tail.data(), "TAG", 3) == 0) {
                end -= 128;
                found = true;
            }
            if (end >= 32 && bytes_.CopyAt(end - 32, tail.data(), 32) == 32 &&
                std::memcmp(tail.data(), "APETAGEX", 8) == 0) {
                const std::uint32_t size =
                    tail[12] | (tail[13] << 8) | (tail[14] << 16) | (std::uint32_t{tail[15]} << 24);
                const bool hasHeader = (tail[23] & 0x80) != 0;
                // The size in the tag counts its 32-byte footer but not its header: 200 with a
                // header takes 232 bytes off the end.
                const std::uint64_t tagBytes = std::uint64_t{size} + (hasHeader ? 32 : 0);
                // A size of 0 would leave the end where it is and yet count as found, and the loop
                // would not finish.
                if (tagBytes >= 32 && tagBytes <= end) {
                    end -= tagBytes;
                    found = true;
                }
            }
            if (end >= 15 && bytes_.CopyAt(end - 15, tail.data(), 15) == 15 &&
                std::memcmp(&tail[6], "LYRICS200", 9) == 0) {
                std::uint64_t size = 0;
                bool digits = true;
                for (int i = 0; i < 6; ++i) {
                    digits = digits && tail[i] >= '0' && tail[i] <= '9';
                    size = size * 10 + static_cast<unsigned>(tail[i] - '0');
                }
                // The six digits do not count themselves or the nine-byte name after them:
                // "000100" removes 115 bytes. When a character is no digit the sum is meaningless
                // and goes unused.
                if (digits && size + 15 <= end) {
                    end -= size + 15;
                    found = true;
                }
            }
        }
        return end;
    }

    // The size of the frame at `offset`: from its header, or for free format from
    // where the next frame of the stream starts, learnt once and kept.
    std::optional<std::size_t> FrameBytesAt(std::uint64_t offset, const MpegHeader& header)
    {
        // A bit rate of 0 marks free format, whose header does not tell the size.
        if (header.kbps != 0)
            return header.FrameBytes();
        if (!freeFormatBytes_) {
            std::vector<unsigned char> ahead(LongestFreeFrame + HeaderBytes);
            const std::size_t got = bytes_.CopyAt(offset, ahead.data(), ahead.size());
            // No next frame can start inside this one's header and side information, so the search
            // begins behind them.
            for (std::size_t next = HeaderBytes + header.SideInfoBytes(); next + HeaderBytes <= got; ++next) {
                if (ahead[next] != 0xFF)
                    continue;
                const std::optional<MpegHeader> candidate = ReadMpegHeader(&ahead[next]);
                if (candidate && SameStream(*candidate, header) && next > header.PaddingBytes()) {
                    // Kept without padding, which differs from frame to frame: a distance of 627
                    // with one byte of padding is kept as 626.
                    freeFormatBytes_ = next - header.PaddingBytes();
                    break;
                }
            }
        }
        if (!freeFormatBytes_)
            return std::nullopt;
        return header.FrameBytes(*freeFormatBytes_);
    }

    // A frame at `offset` that the next one confirms: a lone header may be chance.
    // Of the stream so far, unless `newStream`.
    bool ConfirmedFrameAt(std::uint64_t offset, const MpegHeader& header, bool newStream = false)
    {
        if (stream_ && !newStream && !SameStream(header, *stream_))
            return false;
        const std::optional<std::size_t> knownFreeFormatBytes = freeFormatBytes_;
        // A new stream has a free-format size of its own; the old one would put its next frame in
        // the wrong place.
        if (newStream)
            freeFormatBytes_.reset();
        const std::optional<std::size_t> size = FrameBytesAt(offset, header);
        const std::uint64_t next = size ? offset + *size : 0;
        const std::optional<MpegHeader> following = size && next != walk_.audioEnd ? HeaderAt(next) : std::nullopt;
        // A frame that ends exactly where the audio ends has no follower and needs none.
        const bool confirmed = size && (next == walk_.audioEnd || (following && SameStream(*following, header)));
        // A free-format size learnt from a chance header must not outlive it.
        if (!confirmed && (newStream || !knownFreeFormatBytes))
            freeFormatBytes_ = knownFreeFormatBytes;
        return confirmed;
    }

    // The first confirmed frame from `from` on, scanning block by block: of the
    // stream so far, or where none follows, of a new one.
    std::optional<std::uint64_t> Resync(std::uint64_t from)
    {
        // The stream so far is sought through all the rest before another is accepted, so a stray
        // pair of foreign headers does not switch it.
        if (const std::optional<std::uint64_t> same = Scan(from, false))
            return same;
        // Without a stream the first scan took frames of any form, and a second would find nothing
        // more.
        if (!stream_)
            return std::nullopt;
        const std::optional<std::uint64_t> other = Scan(from, true);
        if (other)
            ChangeStream(*other);
        return other;
    }

    std::optional<std::uint64_t> Scan(std::uint64_t from, bool newStream)
    {
        // The extra bytes let a header that straddles two blocks be read whole: one at 65534 into
        // the scan is tested in the first block, though it ends in the second.
        std::vector<unsigned char> block(ScanBlock + HeaderBytes);
        for (std::uint64_t start = from; start + HeaderBytes <= walk_.audioEnd; start += ScanBlock) {
            if (Abandoned())
                return std::nullopt;
            const std::size_t got = bytes_.CopyAt(start, block.data(), block.size());
            for (std::size_t i = 0; i + HeaderBytes <= got && i < ScanBlock; ++i) {
                if (block[i] != 0xFF || start + i + HeaderBytes > walk_.audioEnd)
                    continue;
                const std::optional<MpegHeader> header = ReadMpegHeader(&block[i]);
                if (header && ConfirmedFrameAt(start + i, *header, newStream))
                    return start + i;
            }
            // A short copy means the end or a failed read, and later blocks would bring nothing.
            if (got < block.size())
                break;
        }
        return std::nullopt;
    }

    void ChangeStream(std::uint64_t offset)
    {
        stream_ = HeaderAt(offset);
        walk_.formatChanges = true;
    }

    // Looks for the encoder's own frame, which carries facts about the song instead of sound, and
    // stores what it says in walk_.info.
    bool IsInfoFrame(std::uint64_t offset, const MpegHeader& header, std::size_t size)
    {
        if (header.layer != 3)
            return false;
        // After the side information; LAME puts it there as if the CRC were not
        // there, and decoders look for it in both places.
        const std::size_t withoutCrc = HeaderBytes + header.SideInfoBytes();
        std::vector<unsigned char> data;
        // In MPEG-1 stereo, with 32 bytes of side information, the places are 36 and, with a CRC,
        // 38. Without a CRC both are the same.
        for (const std::size_t at : {withoutCrc, withoutCrc + (header.hasCrc ? 2 : 0)}) {
            // The name and the flags take 8 bytes, which are read below without another check.
            if (at + 8 > size)
                return false;
            data.resize(size - at);
            if (bytes_.CopyAt(offset + at, data.data(), data.size()) != data.size())
                return false;
            if (std::memcmp(data.data(), "Xing", 4) == 0 || std::memcmp(data.data(), "Info", 4) == 0)
                break;
            data.clear();
        }
        if (data.empty())
            return false;
        const bool xing = std::memcmp(data.data(), "Xing", 4) == 0;
        InfoFrame info;
        // By convention "Info" marks a constant bit rate and "Xing" a variable one.
        info.constantBitRate = !xing;
        const std::uint32_t flags = BigEndian32(&data[4]);
        std::size_t field = 8;
        if ((flags & 1) != 0 && field + 4 <= data.size())
            info.frames = BigEndian32(&data[field]);
        // Frames, bytes, table of contents and quality, each there when flagged.
        constexpr std::pair<std::uint32_t, std::size_t> Fields[] = {{1, 4}, {2, 4}, {4, 100}, {8, 4}};
        // Absent fields take no room, so what follows shifts: with all four flags set it starts at
        // 8 + 4 + 4 + 100 + 4 = 120, with none at 8.
        for (const auto& [flag, bytes] : Fields)
            field += (flags & flag) != 0 ? bytes : 0;
        // LAME's extension, which decoders trust as well from the encoders that copy
        // it: a 9-byte encoder name, 12 bytes of settings and peaks, then 12 bits each
        // of delay and padding.
        const std::size_t delay = field + 21;
        if (delay + 3 <= data.size() &&
            (HasName(data, field, "LAME") || HasName(data, field, "Lavf") || HasName(data, field, "Lavc"))) {
            // The two numbers share the middle byte: 24 04 50 in hex gives a delay of 0x240 = 576
            // and a padding of 0x450 = 1104.
            info.encoderDelay = (data[delay] << 4) | (data[delay + 1] >> 4);
            info.encoderPadding = ((data[delay + 1] & 0x0F) << 8) | data[delay + 2];
        }
        walk_.info = info;
        return true;
    }

    // Takes the frame at `offset`, or the break there; where to go on, if anywhere.
    std::optional<std::uint64_t> NextFrame(std::uint64_t offset)
    {
        const std::optional<MpegHeader> header = HeaderAt(offset);
        std::optional<std::size_t> size;
        // A header that fits the stream is taken at its word; one that differs must be confirmed
        // by its follower before the stream changes.
        if (header && (!stream_ || SameStream(*header, *stream_))) {
            size = FrameBytesAt(offset, *header);
        } else if (header && ConfirmedFrameAt(offset, *header, true)) {
            ChangeStream(offset);
            size = FrameBytesAt(offset, *header);
        }
        if (!size) {
            // One byte on, so that the place that just failed is not tried again.
            const std::optional<std::uint64_t> resumed = Resync(offset + 1);
            // The end of the audio counts as a break only when something other than zeros is left
            // there.
            if (resumed || !OnlyZerosFrom(offset))
                ++walk_.breaks;
            return resumed;
        }
        // A frame cut short is neither counted nor shown to the visitor.
        if (offset + *size > walk_.audioEnd) {
            walk_.lastFrameCut = true;
            return std::nullopt;
        }
        FrameSpan frame{offset, *size, *header, false};
        // Only the first frame taken can be an Info frame; it also sets the stream that later
        // headers are compared with.
        if (!stream_) {
            stream_ = header;
            frame.isInfoFrame = IsInfoFrame(offset, *header, *size);
        }
        if (!frame.isInfoFrame)
            CountAudio(frame);
        // The visitor sees the Info frame too, marked as such. When it returns false the walk
        // ends, with this frame already counted.
        if (visit_ && !visit_(frame))
            return std::nullopt;
        return offset + *size;
    }

    void CountAudio(const FrameSpan& frame)
    {
        if (!walk_.firstHeader)
            walk_.firstHeader = frame.header;
        const int kbps = frame.header.kbps;
        // The first frame sets the lowest rate outright, so this must run before audioFrames goes
        // up. A free-format frame counts as 0 here.
        walk_.lowestKbps = walk_.audioFrames == 0 ? kbps : std::min(walk_.lowestKbps, kbps);
        walk_.highestKbps = std::max(walk_.highestKbps, kbps);
        ++walk_.audioFrames;
        walk_.audioFrameBytes += frame.bytes;
    }

    // Zeros after the last frame are padding some writers leave, not damage.
    bool OnlyZerosFrom(std::uint64_t offset)
    {
        std::vector<unsigned char> block(ScanBlock);
        for (std::uint64_t at = offset; at < walk_.audioEnd; at += block.size()) {
            const std::size_t wanted =
                static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), walk_.audioEnd - at));
            const std::size_t got = bytes_.CopyAt(at, block.data(), wanted);
            if (std::any_of(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got),
                            [](unsigned char b) { return b != 0; }))
                return false;
            // Bytes that could not be read do not speak against padding; those read so far were
            // all zero.
            if (got < wanted)
                break;
        }
        return true;
    }

    ByteSource& bytes_;
    const FrameVisitor& visit_;
    const std::atomic<bool>* abandon_;
    FrameWalk walk_;
    // The header that frames are compared with; empty until the first frame is taken.
    std::optional<MpegHeader> stream_;
    // A free-format frame's size without padding, empty until one is learnt.
    std::optional<std::size_t> freeFormatBytes_;
};

}  // namespace

// The visitor is called from within this call, on the caller's thread; an empty one just leaves
// the totals.
FrameWalk WalkFrames(ByteSource& bytes, const FrameVisitor& visit, const std::atomic<bool>* abandon)
{
    return Walker(bytes, visit, abandon).Run();
}

}  // namespace audio
