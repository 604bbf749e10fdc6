#include "audio/tags/SongTags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "audio/testing/SoundFiles.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"

namespace {

using namespace std::string_literals;
using audio::testing::Id3v2Tag;
using audio::testing::TextEncoding;

std::string BigEndian32Of(std::uint64_t value)
{
    return audio::testing::BigEndian(static_cast<std::uint32_t>(value), 4);
}

std::string Synchsafe32Of(std::uint64_t value)
{
    return audio::testing::Synchsafe(static_cast<std::uint32_t>(value));
}

// Latin-1 holds the first, UTF-16 and UTF-8 all three; the clef lies beyond the
// 16-bit range, where UTF-16 needs a surrogate pair.
const std::string Latin1Artist = "Mot\xC3\xB6rk\xC3\xA4ppchen";                   // Motörkäppchen
const std::string WideArtist = "\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9D\x84\x9E Band";  // 東京 𝄞 Band

// Adler-32 of `count` bytes all `byte`, as the end of a zlib stream has it.
std::string Adler32OfRun(unsigned char byte, std::uint64_t count)
{
    constexpr std::uint64_t Base = 65521;
    const std::uint64_t a = (1 + byte * count) % Base;
    const std::uint64_t b = (count % Base + byte * ((count * (count + 1) / 2) % Base)) % Base;
    return BigEndian32Of((b << 16) | a);
}

// Deflate bits, packed from the lowest bit of each byte up.
class BitWriter {
public:
    void Bits(unsigned value, int count)
    {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1u);
    }
    // A Huffman code goes out from its highest bit down.
    void Code(unsigned code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1u);
    }
    std::string Bytes() const { return bytes_; }

private:
    void Bit(unsigned bit)
    {
        if (used_ % 8 == 0)
            bytes_ += '\0';
        bytes_.back() = static_cast<char>(bytes_.back() | (bit << (used_ % 8)));
        ++used_;
    }
    std::string bytes_;
    std::size_t used_ = 0;
};

// A zlib stream of `count` bytes 'A', in the fixed codes: one literal, then copies of
// 258 bytes from one back, 13 bits each. `count` is one more than a multiple of 258.
std::string ZlibRunOfA(std::uint64_t count)
{
    BitWriter bits;
    bits.Bits(1, 1);           // the last block
    bits.Bits(1, 2);           // in the fixed codes
    bits.Code(0x30 + 'A', 8);  // literal 'A'
    for (std::uint64_t copied = 1; copied < count; copied += 258) {
        bits.Code(0xC0 + (285 - 280), 8);  // length 258
        bits.Code(0, 5);                   // distance 1
    }
    bits.Code(0, 7);  // end of block
    return "\x78\x01" + bits.Bytes() + Adler32OfRun('A', count);
}

// A frame of an ID3v2.3 or 2.4 tag whose content is compressed: `stream` after the
// size the frame claims it inflates to.
std::string CompressedFrame(int version, const std::string& name, const std::string& stream, std::uint64_t claimed)
{
    const std::string content = (version == 3 ? BigEndian32Of(claimed) : Synchsafe32Of(claimed)) + stream;
    const std::string size = version == 3 ? BigEndian32Of(content.size()) : Synchsafe32Of(content.size());
    // Compressed; in 2.4 also with the data length indicator that compression needs.
    const std::string flags = version == 3 ? "\x00\x80"s : "\x00\x09"s;
    return name + size + flags + content;
}

std::string TextFrame(int version, const std::string& name, const std::string& latin1)
{
    const std::string content = "\x00"s + latin1;
    return name + (version == 3 ? BigEndian32Of(content.size()) : Synchsafe32Of(content.size())) + "\x00\x00"s +
           content;
}

std::string TagOf(int version, const std::string& frames)
{
    return "ID3"s + static_cast<char>(version) + "\x00\x00"s + Synchsafe32Of(frames.size()) + frames;
}

class SongTagsTest : public ::testing::Test {
protected:
    std::string Written(const std::string& bytes)
    {
        const std::string path = scratch_.In("song.mp3");
        testsupport::WriteBytes(path, bytes);
        return path;
    }

    // The start of an MP3 after whatever tag is put before it.
    const std::string audio_ = audio::testing::SilentLayerIIFrames(3);
    testsupport::ScratchFolder scratch_;
};

TEST_F(SongTagsTest, ReadsEveryVersionAndTextEncodingAsUtf8)
{
    const struct {
        int version;
        TextEncoding encoding;
        std::string artist;
    } cases[] = {
        {2, TextEncoding::Latin1, Latin1Artist}, {2, TextEncoding::Utf16, WideArtist},
        {3, TextEncoding::Latin1, Latin1Artist}, {3, TextEncoding::Utf16, WideArtist},
        {4, TextEncoding::Latin1, Latin1Artist}, {4, TextEncoding::Utf16, WideArtist},
        {4, TextEncoding::Utf8, WideArtist},
    };
    for (const auto& c : cases) {
        const std::string path = Written(Id3v2Tag(c.version, "Copper Sky", c.artist, c.encoding, 64) + audio_ +
                                         audio::testing::Id3v1TagBytes("Other title", "Other artist"));
        const std::optional<audio::SongTags> tags = audio::ReadId3v2Tags(path);
        ASSERT_TRUE(tags) << "version " << c.version << ", encoding " << static_cast<int>(c.encoding);
        EXPECT_EQ(tags->title, "Copper Sky") << "version " << c.version;
        EXPECT_EQ(tags->artist, c.artist) << "version " << c.version << ", encoding " << static_cast<int>(c.encoding);
    }
}

TEST_F(SongTagsTest, ATagWithoutTheFramesGivesEmptyTexts)
{
    const std::optional<audio::SongTags> tags = audio::ReadId3v2Tags(Written(Id3v2Tag(3, "Only a title", "") + audio_));
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->title, "Only a title");
    EXPECT_EQ(tags->artist, "");
}

TEST_F(SongTagsTest, NothingWithoutAnId3v2Tag)
{
    EXPECT_FALSE(audio::ReadId3v2Tags(Written(audio_)));
    EXPECT_FALSE(audio::ReadId3v2Tags(Written(audio_ + audio::testing::Id3v1TagBytes("Title", "Artist"))));
    EXPECT_FALSE(audio::ReadId3v2Tags(Written("")));
    EXPECT_FALSE(audio::ReadId3v2Tags(scratch_.In("missing.mp3")));
}

#ifdef ZMC_INFLATES_TAG_FRAMES
// A zlib stream that stores the bytes as they are.
std::string ZlibStored(const std::string& bytes)
{
    std::uint64_t a = 1;
    std::uint64_t b = 0;
    for (const char c : bytes) {
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    const auto size = static_cast<std::uint16_t>(bytes.size());
    std::string out = "\x78\x01\x01";
    for (const std::uint16_t half : {size, static_cast<std::uint16_t>(~size)}) {
        out += static_cast<char>(half & 0xFF);
        out += static_cast<char>(half >> 8);
    }
    return out + bytes + BigEndian32Of((b << 16) | a);
}

TEST_F(SongTagsTest, ReadsCompressedFrames)
{
    for (const int version : {3, 4}) {
        const std::string title = "Copper Sky";
        const std::string frames = CompressedFrame(version, "TIT2", ZlibStored("\x00"s + title), title.size() + 1) +
                                   TextFrame(version, "TPE1", "Artist");
        const std::optional<audio::SongTags> tags = audio::ReadId3v2Tags(Written(TagOf(version, frames) + audio_));
        ASSERT_TRUE(tags) << version;
        EXPECT_EQ(tags->title, title) << version;
        EXPECT_EQ(tags->artist, "Artist") << version;
    }
}
#endif

// A title that inflates to 100 MB, whether its frame says so or claims a few bytes:
// the frame is dropped unread, and the artist after it still read.
TEST_F(SongTagsTest, DropsAFrameThatInflatesTooFar)
{
    constexpr std::uint64_t Inflated = 1 + 258 * 387597;
    const std::string bomb = ZlibRunOfA(Inflated);
    ASSERT_LT(bomb.size(), 1u << 20);
    for (const int version : {3, 4}) {
        for (const std::uint64_t claimed : {Inflated, std::uint64_t{12}}) {
            const std::string frames =
                CompressedFrame(version, "TIT2", bomb, claimed) + TextFrame(version, "TPE1", "Artist");
            const std::optional<audio::SongTags> tags = audio::ReadId3v2Tags(Written(TagOf(version, frames) + audio_));
            ASSERT_TRUE(tags) << version << ", claimed " << claimed;
            EXPECT_TRUE(tags->title.empty()) << version << ", claimed " << claimed << ": " << tags->title.size();
            EXPECT_EQ(tags->artist, "Artist") << version << ", claimed " << claimed;
        }
    }
}

TEST_F(SongTagsTest, KeepsTheFirstCharactersOfALongText)
{
    const auto repeated = [](const std::string& text, std::size_t times) {
        std::string out;
        for (std::size_t i = 0; i < times; ++i)
            out += text;
        return out;
    };
    const std::string clef = "\xF0\x9D\x84\x9E";  // two UTF-16 units
    const std::string eAcute = "\xC3\xA9";
    const std::string path =
        Written(Id3v2Tag(4, repeated(eAcute, 3000), "ab" + repeated(clef, 2000), TextEncoding::Utf16) + audio_);
    const std::optional<audio::SongTags> tags = audio::ReadId3v2Tags(path);
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->title, repeated(eAcute, audio::LongestTagText));
    EXPECT_EQ(tags->artist, "ab" + repeated(clef, audio::LongestTagText - 2));
}

// Whether the bytes are UTF-8 as the labels take it: no stray continuation byte, no
// sequence cut short, no surrogate.
bool IsUtf8(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || at + length > text.size())
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) >> 6) != 0x2)
                return false;
        }
        if (length == 3 && lead == 0xED && static_cast<unsigned char>(text[at + 1]) >= 0xA0)
            return false;
        at += length;
    }
    return true;
}

// Damaged and hostile tags: a tag whose frames are broken names nothing, and whatever
// a damaged tag names comes back as UTF-8 no longer than the tag could hold; under
// the sanitizers the read touches no byte it must not.
TEST_F(SongTagsTest, JunkNamesNothingOrTextsTheTagHolds)
{
    const std::string good = Id3v2Tag(3, "Copper Sky", Latin1Artist, TextEncoding::Utf16);
    const struct {
        std::string bytes;
        bool namesNothing;
    } junk[] = {
        {"ID3\x03\x00\x00\x7F\x7F\x7F\x7F"s, true},                        // claims 256 MB, holds nothing
        {"ID3\x04\x00\x10\x00\x00\x00\x10"s + std::string(5, 'x'), true},  // footer flagged, bytes missing
        {good.substr(0, good.size() / 2), false},                          // cut off midway
        {"ID3\x03\x00\x00\x00\x00\x00\x20"s + "TIT2\xFF\xFF\xFF\xFF\x00\x00\x01"s + std::string(21, '\xFF'), true},
        {"ID3\x02\x00\x00\x00\x00\x00\x10"s + "TT2\x00\x00\x08\x01\xFE\xFF\xD8\x00\xD8\x00"s, true},  // lone surrogates
    };
    for (const auto& c : junk) {
        const std::optional<audio::SongTags> tags = audio::ReadId3v2Tags(Written(c.bytes + audio_));
        if (!tags)
            continue;
        EXPECT_TRUE(!c.namesNothing || (tags->artist.empty() && tags->title.empty()))
            << "named \"" << tags->artist << "\", \"" << tags->title << "\"";
        for (const std::string& text : {tags->artist, tags->title})
            EXPECT_TRUE(IsUtf8(text));
    }

    std::mt19937 random(2024);
    for (int round = 0; round < 300; ++round) {
        std::string mutated = good;
        for (int flips = 0; flips < 4; ++flips)
            mutated[random() % mutated.size()] = static_cast<char>(random());
        const std::optional<audio::SongTags> tags = audio::ReadId3v2Tags(Written(mutated + audio_));
        if (!tags)
            continue;
        // Each byte of a tag's text becomes at most three of UTF-8.
        for (const std::string& text : {tags->artist, tags->title}) {
            EXPECT_TRUE(IsUtf8(text)) << "round " << round;
            EXPECT_LE(text.size(), 3 * mutated.size()) << "round " << round;
        }
    }
}

}  // namespace
