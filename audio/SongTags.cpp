/*
 * Reads the artist and title from an ID3v2 tag at the start of a file, without giving TagLib the
 * audio behind it. TagBytes copies the tag into memory, and ReadId3v2Tags has TagLib parse that
 * copy as if it were a whole MPEG file. A file that cannot be opened, one without a tag and a
 * standard exception all end in the same empty result.
 */
#include "audio/SongTags.h"

#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/InputFile.h"

namespace audio {

namespace {

constexpr std::size_t HeaderBytes = 10;

// The whole tag as its header gives its size, or as much of it as the file holds;
// nothing when the file does not start with one.
std::optional<std::vector<char>> TagBytes(const std::string& path)
{
    platform::InputFile file(path);
    std::array<unsigned char, HeaderBytes> header{};
    const std::optional<std::size_t> got = file.IsOpen() ? file.Read(header.data(), header.size()) : std::nullopt;
    if (!got || *got != header.size() || header[0] != 'I' || header[1] != 'D' || header[2] != '3' || header[3] < 2 ||
        header[3] > 4)
        return std::nullopt;
    std::uint32_t size = 0;
    // Four bytes of seven bits each, highest first: 00 00 02 01 gives 2 * 128 + 1 = 257.
    for (std::size_t i = 6; i < HeaderBytes; ++i)
        size = (size << 7) | (header[i] & 0x7Fu);
    const bool hasFooter = (header[5] & 0x10) != 0;
    // A damaged header may claim up to 256 MB: never more than the file holds.
    const std::optional<std::int64_t> fileBytes = file.Seek(0, platform::SeekOrigin::End);
    if (!fileBytes || !file.Seek(HeaderBytes, platform::SeekOrigin::Start))
        return std::nullopt;
    // The size counts neither header nor footer: 257 with a footer claims 277 bytes.
    const std::uint64_t claimed = std::uint64_t{HeaderBytes} + size + (hasFooter ? HeaderBytes : 0);
    std::vector<char> tag(
        static_cast<std::size_t>(std::min<std::uint64_t>(claimed, static_cast<std::uint64_t>(*fileBytes))));
    std::copy(header.begin(), header.end(), tag.begin());
    std::size_t filled = HeaderBytes;
    // A read may return less than asked for; on a failure or the file's end, the part read so far
    // is kept.
    while (filled < tag.size()) {
        const std::optional<std::size_t> read = file.Read(tag.data() + filled, tag.size() - filled);
        if (!read || *read == 0)
            break;
        filled += *read;
    }
    tag.resize(filled);
    return tag;
}

std::string Utf8(const TagLib::String& text)
{
    // Without true, TagLib would give Latin-1.
    return text.to8Bit(true);
}

}  // namespace

std::optional<SongTags> ReadId3v2Tags(const std::string& path)
{
    try {
        const std::optional<std::vector<char>> bytes = TagBytes(path);
        if (!bytes)
            return std::nullopt;
        TagLib::ByteVectorStream stream(TagLib::ByteVector(bytes->data(), static_cast<unsigned>(bytes->size())));
        // False skips the audio properties, as the copy holds only the tag. The file uses the
        // stream, so the stream is declared first and destroyed last.
        TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
        const TagLib::ID3v2::Tag* const tag = file.isValid() && file.hasID3v2Tag() ? file.ID3v2Tag() : nullptr;
        if (!tag)
            return std::nullopt;
        return SongTags{Utf8(tag->artist()), Utf8(tag->title())};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace audio
