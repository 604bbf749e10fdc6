#include "audio/SongTags.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "audio/testing/SoundFiles.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"

namespace {

using namespace std::string_literals;
using audio::testing::Id3v2Tag;
using audio::testing::TextEncoding;

// Latin-1 holds the first, UTF-16 and UTF-8 all three; the clef lies beyond the
// 16-bit range, where UTF-16 needs a surrogate pair.
const std::string Latin1Artist = "Mot\xC3\xB6rk\xC3\xA4ppchen";                   // Motörkäppchen
const std::string WideArtist = "\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9D\x84\x9E Band";  // 東京 𝄞 Band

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
