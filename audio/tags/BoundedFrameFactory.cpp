#include "audio/tags/BoundedFrameFactory.h"

#include <taglib/id3v2header.h>
#include <taglib/id3v2synchdata.h>
#include <taglib/unknownframe.h>

#include <algorithm>
#include <memory>
#include <optional>

#ifdef ZMC_INFLATES_TAG_FRAMES
#include <zlib.h>
#endif

namespace audio {

namespace {

// Ahead of a compressed frame's zlib stream, in both versions that compress: the
// size it inflates to, as the frame claims it.
constexpr unsigned ClaimedSizeBytes = 4;

#ifdef ZMC_INFLATES_TAG_FRAMES
// The stream inflated, or nothing when it is damaged or inflates beyond `limit`.
// A stream that stops short gives what it holds, as TagLib's own inflating does.
std::optional<TagLib::ByteVector> Inflated(const TagLib::ByteVector& stream, std::size_t limit)
{
    z_stream inflating{};
    if (inflateInit(&inflating) != Z_OK)
        return std::nullopt;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&inflating, inflateEnd);
    TagLib::ByteVector out(static_cast<unsigned>(limit + 1), '\0');
    inflating.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    inflating.avail_in = stream.size();
    inflating.next_out = reinterpret_cast<Bytef*>(out.data());
    inflating.avail_out = out.size();
    const int result = inflate(&inflating, Z_FINISH);
    if ((result != Z_STREAM_END && result != Z_BUF_ERROR) || inflating.avail_out == 0)
        return std::nullopt;
    out.resize(out.size() - inflating.avail_out);
    return out;
}
#else
// This build has no zlib (nor has its TagLib, which then leaves compressed frames
// alone itself).
std::optional<TagLib::ByteVector> Inflated(const TagLib::ByteVector&, std::size_t)
{
    return std::nullopt;
}
#endif

}  // namespace

const FrameInternals::Header* FrameInternals::HeaderOf(const TagLib::ID3v2::Frame& frame)
{
    return (frame.*&FrameInternals::header)();
}

bool BoundedFrameFactory::updateFrame(FrameInternals::Header* header) const
{
    // Version 2 comes too, for the 2.2 frames that some writers put in 2.3 tags,
    // and then the same header again as version 3.
    if (header->version() < 3 || !header->compression())
        return FrameFactory::updateFrame(header);
    // Rendered, a header has no flags: the frame's bytes are taken as they are.
    const unsigned size = header->frameSize();
    header->setData(header->render(), header->version());
    header->setFrameSize(size);
    compressed_.push_back(header);
    return false;
}

TagLib::String BoundedFrameFactory::TextOf(const TagLib::ID3v2::Frame& frame) const
{
    const FrameInternals::Header* const header = FrameInternals::HeaderOf(frame);
    if (std::find(compressed_.begin(), compressed_.end(), header) == compressed_.end())
        return frame.toString();
    const auto* const unknown = dynamic_cast<const TagLib::ID3v2::UnknownFrame*>(&frame);
    const TagLib::ByteVector bytes = unknown ? unknown->data() : TagLib::ByteVector();
    if (bytes.size() < ClaimedSizeBytes)
        return {};
    const unsigned version = header->version();
    const TagLib::ByteVector claimedBytes = bytes.mid(0, ClaimedSizeBytes);
    const unsigned claimed = version == 3 ? claimedBytes.toUInt(true) : TagLib::ID3v2::SynchData::toUInt(claimedBytes);
    if (claimed > LargestInflatedFrame)
        return {};
    const std::optional<TagLib::ByteVector> content = Inflated(bytes.mid(ClaimedSizeBytes), LargestInflatedFrame);
    if (!content)
        return {};
    // The same frame uncompressed, read as TagLib reads any other.
    TagLib::ByteVector plain = frame.frameID();
    plain.append(version == 3 ? TagLib::ByteVector::fromUInt(content->size())
                              : TagLib::ID3v2::SynchData::fromUInt(content->size()));
    plain.append(TagLib::ByteVector(2, '\0'));
    plain.append(*content);
    TagLib::ID3v2::Header tagHeader;
    tagHeader.setMajorVersion(version);
    const TagLib::ID3v2::Header* const ofVersion = &tagHeader;
    const std::unique_ptr<TagLib::ID3v2::Frame> read(createFrame(plain, ofVersion));
    return read ? read->toString() : TagLib::String();
}

}  // namespace audio
