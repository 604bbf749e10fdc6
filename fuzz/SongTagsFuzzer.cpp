// The ID3v2 tag read over any bytes, as the program reads a file's start: it
// returns, with at most LongestTagText characters of UTF-8 in each text, and within
// the fuzzer's memory limit however far the compressed frames claim to inflate.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "audio/tags/SongTags.h"

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

// Well-formed UTF-8 of at most LongestTagText characters.
bool ShortUtf8(const std::string& text)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return characters <= audio::LongestTagText;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<audio::SongTags> tags =
        audio::Id3v2TagsIn(std::string(reinterpret_cast<const char*>(data), size));
    if (tags)
        Require(ShortUtf8(tags->artist) && ShortUtf8(tags->title));
    return 0;
}
