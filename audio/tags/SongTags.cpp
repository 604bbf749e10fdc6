#include "audio/tags/SongTags.h"

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>

#include "audio/tags/BoundedFrameFactory.h"
#include "platform/InputFile.h"

namespace audio {

namespace {

constexpr std::size_t HeaderBytes = 10;

// The bytes the tag at `header` (its first HeaderBytes) claims, its header and any
// footer included; nothing when no tag of version 2.2 to 2.4 starts there.
std::optional<std::uint64_t> ClaimedTagBytes(const unsigned char* header)
{
    if (header[0] != 'I' || header[1] != 'D' || header[2] != '3' || header[3] < 2 || header[3] > 4)
        return std::nullopt;
    std::uint32_t size = 0;
    for (std::size_t i = 6; i < HeaderBytes; ++i)
        size = (size << 7) | (header[i] & 0x7Fu);
    const bool hasFooter = (header[5] & 0x10) != 0;
    return std::uint64_t{HeaderBytes} + size + (hasFooter ? HeaderBytes : 0);
}

// The whole tag as its header gives its size, or as much of it as the file holds;
// nothing when the file does not start with one.
std::optional<std::string> TagBytes(const std::string& path)
{
    platform::InputFile file(path);
    std::array<unsigned char, HeaderBytes> header{};
    const std::optional<std::size_t> got = file.IsOpen() ? file.Read(header.data(), header.size()) : std::nullopt;
    const std::optional<std::uint64_t> claimed =
        got && *got == header.size() ? ClaimedTagBytes(header.data()) : std::nullopt;
    if (!claimed)
        return std::nullopt;
    // A damaged header may claim up to 256 MB: never more than the file holds.
    const std::optional<std::int64_t> fileBytes = file.Seek(0, platform::SeekOrigin::End);
    if (!fileBytes || !file.Seek(HeaderBytes, platform::SeekOrigin::Start))
        return std::nullopt;
    std::string tag(static_cast<std::size_t>(std::min<std::uint64_t>(*claimed, static_cast<std::uint64_t>(*fileBytes))),
                    '\0');
    std::copy(header.begin(), header.end(), tag.begin());
    std::size_t filled = HeaderBytes;
    while (filled < tag.size()) {
        const std::optional<std::size_t> read = file.Read(tag.data() + filled, tag.size() - filled);
        if (!read || *read == 0)
            break;
        filled += *read;
    }
    tag.resize(filled);
    return tag;
}

// At most LongestTagText characters, cut between two. Two UTF-16 units hold at
// least one character, so the text is cut short before it is converted.
std::string Utf8(const TagLib::String& text)
{
    std::string utf8 = text.substr(0, 2 * LongestTagText).to8Bit(true);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > LongestTagText) {
            utf8.resize(i);
            break;
        }
    }
    return utf8;
}

// The text of the first frame of that name, as TagLib's own title() and artist() take it.
std::string FirstText(const TagLib::ID3v2::Tag& tag, const BoundedFrameFactory& factory, const char* name)
{
    const TagLib::ID3v2::FrameList& frames = tag.frameList(name);
    return frames.isEmpty() ? std::string() : Utf8(factory.TextOf(*frames.front()));
}

}  // namespace

std::optional<SongTags> ReadId3v2Tags(const std::string& path)
{
    try {
        const std::optional<std::string> bytes = TagBytes(path);
        return bytes ? Id3v2TagsIn(*bytes) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<SongTags> Id3v2TagsIn(const std::string& fileStart)
{
    try {
        const std::optional<std::uint64_t> claimed =
            fileStart.size() >= HeaderBytes ? ClaimedTagBytes(reinterpret_cast<const unsigned char*>(fileStart.data()))
                                            : std::nullopt;
        if (!claimed)
            return std::nullopt;
        const auto tagBytes = static_cast<unsigned>(std::min<std::uint64_t>(*claimed, fileStart.size()));
        TagLib::ByteVectorStream stream(TagLib::ByteVector(fileStart.data(), tagBytes));
        BoundedFrameFactory factory;
        TagLib::MPEG::File file(&stream, &factory, false);
        const TagLib::ID3v2::Tag* const tag = file.isValid() && file.hasID3v2Tag() ? file.ID3v2Tag() : nullptr;
        if (!tag)
            return std::nullopt;
        return SongTags{FirstText(*tag, factory, "TPE1"), FirstText(*tag, factory, "TIT2")};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace audio
