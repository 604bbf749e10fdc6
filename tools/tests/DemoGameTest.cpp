/*
 * Builds demo game folders in scratch directories and checks every track in them: the file's size,
 * the tag in its last 128 bytes, and that the bytes before it decode as music. The rows of
 * core::TrackTable give both the file names and the title and artist expected in the tags, and
 * DecodeMp3 judges the audio. The two tests at the end need no files: they look at the generated
 * samples and compare the tunes by closing note and by length.
 */
#include "tools/DemoGame.h"

#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Mp3Decoding.h"
#include "core/Id3v1Tag.h"
#include "core/TrackCatalogue.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"
#include "tools/DemoTune.h"

namespace fs = std::filesystem;

namespace {

// An ID3v1 tag is a fixed block at the very end of a file, so the audio is what stands before the
// last 128 bytes.
constexpr std::size_t TagBytes = 128;

std::string TrackPath(const std::string& music, const core::TrackEntry& row)
{
    return music + "/" + std::string(row.stem) + ".mus";
}

// The file's bytes before its ID3v1 tag.
std::string AudioOf(const std::string& path)
{
    const std::string bytes = testsupport::ReadBytes(path);
    // A file shorter than a tag gives an empty string; without the test the unsigned subtraction
    // would wrap and the whole file would come back. A track of 4096 bytes gives its first 3968.
    return bytes.substr(0, bytes.size() < TagBytes ? 0 : bytes.size() - TagBytes);
}

// Uses EXPECT, not ASSERT, so that one bad track does not hide the next; the path in each message
// tells which track it was.
void ExpectTagOfRow(const std::string& path, const core::TrackEntry& row)
{
    core::Id3v1Tag tag;
    core::ReadId3v1Tag(path, tag);
    EXPECT_EQ(tag.marker, "TAG") << path;
    EXPECT_EQ(core::TagFieldCaption(tag.title), row.mainSong) << path;
    EXPECT_EQ(core::TagFieldCaption(tag.artist), row.mainArtist) << path;
}

TEST(DemoGameTest, AWholeTuneGameHasTwentyTracksOfMusicThatPlaysToTheEnd)
{
    const testsupport::ScratchFolder scratch;
    // MakeDemoGame returns the folder of the tracks, not the game folder it was given, and
    // TrackPath builds on that.
    const std::string music = demo::MakeDemoGame(scratch.In("game"), demo::WholeTune);
    EXPECT_TRUE(fs::is_regular_file(scratch.In("game/Zorvan3.exe")));

    for (const core::TrackEntry& row : core::TrackTable) {
        const std::string path = TrackPath(music, row);
        const demo::Mp3Decoding decoding = demo::DecodeMp3(path);
        EXPECT_TRUE(decoding.Finished()) << path << ": the decoder stopped with " << decoding.end;
        // Bytes the decoder skipped are not counted in frameBytes, so equality means that the file
        // is whole frames and a tag, with nothing between.
        EXPECT_EQ(decoding.frameBytes, fs::file_size(path) - TagBytes) << path << " holds more than whole frames";
        EXPECT_EQ(decoding.sampleRate, 44100) << path;
        // The rows' tunes differ in length, so a range is checked and not one figure: at 44100 Hz
        // it runs from 154350 to 286650 samples a channel.
        EXPECT_GE(decoding.Seconds(), 3.5) << path;
        EXPECT_LE(decoding.Seconds(), 6.5) << path;
        EXPECT_GT(decoding.peak, 8000) << path << " is all but silent";
        ExpectTagOfRow(path, row);
    }
}

TEST(DemoGameTest, EachRowHasATuneOfItsOwnAndAFileNamedLikeItsTrackGetsItToo)
{
    const testsupport::ScratchFolder scratch;
    const std::string music = demo::MakeDemoGame(scratch.In("game"), demo::WholeTune);
    // Equal tunes collapse in the set, so it reaches the table's size only if no two rows share
    // one. The tags are cut off first, because different titles alone would make the files differ.
    std::set<std::string> tunes;
    for (const core::TrackEntry& row : core::TrackTable)
        tunes.insert(AudioOf(TrackPath(music, row)));
    EXPECT_EQ(tunes.size(), core::TrackTable.size());

    // Folder, extension, title and artist all differ from the row's track; the stem is what the
    // two files share, so the stem must choose the tune.
    const core::TrackEntry& row = core::TrackTable[4];
    const std::string namesake = scratch.In(std::string(row.stem) + ".mp3");
    demo::WriteTaggedFile(namesake, "Other Song", "Other Band", demo::WholeTune);
    EXPECT_EQ(AudioOf(namesake), AudioOf(TrackPath(music, row)));

    const std::string stranger = scratch.In("stranger.mp3");
    demo::WriteTaggedFile(stranger, "Other Song", "Other Band", demo::WholeTune);
    EXPECT_EQ(tunes.count(AudioOf(stranger)), 0u) << "a name outside the catalogue repeats a row's tune";
}

// The size asked for and the size expected are kept apart because the default case asks for none
// and still has a size to meet.
struct SizeCase {
    const char* name;
    demo::TrackBytes asked;  // none: MakeDemoGame's default
    std::size_t expected;
};

// GoogleTest finds this by its name and argument type and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class DemoGameSizeTest : public ::testing::TestWithParam<SizeCase> {};

// A size asked for is met to the byte, the tag still last. Where whole frames can
// fill it, they do and decode; the smallest sizes hold a cut frame or nothing.
TEST_P(DemoGameSizeTest, EveryTrackHasTheSizeToTheByteAndEndsInItsTag)
{
    const SizeCase& c = GetParam();
    const testsupport::ScratchFolder scratch;
    // A case without a size leaves the argument out, so that the default declared by MakeDemoGame
    // itself is what gets tested.
    const std::string music =
        c.asked ? demo::MakeDemoGame(scratch.In("game"), c.asked) : demo::MakeDemoGame(scratch.In("game"));
    for (const core::TrackEntry& row : core::TrackTable) {
        const std::string path = TrackPath(music, row);
        EXPECT_EQ(fs::file_size(path), c.expected) << path;
        ExpectTagOfRow(path, row);
        // Splits the cases: 128 and 512 bytes are checked for size and tag alone, while 4096, 5000
        // and 300007 must decode as well. At 5000 the frames have to fill exactly 4872 bytes.
        if (c.expected >= 4096) {
            const demo::Mp3Decoding decoding = demo::DecodeMp3(path);
            EXPECT_TRUE(decoding.Finished()) << path << ": the decoder stopped with " << decoding.end;
            EXPECT_EQ(decoding.frameBytes, c.expected - TagBytes) << path << " holds more than whole frames";
            EXPECT_GT(decoding.peak, 8000) << path << " holds no tune";
        }
    }
}

// The largest case forces a repeat: at 64 kbit/s, 8000 bytes a second, it lasts some 37 seconds,
// and a whole tune at most 6.5. The lambda puts the case's name into the test's name, so names
// must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Sizes, DemoGameSizeTest,
                         ::testing::Values(SizeCase{"TagOnly", 128, 128}, SizeCase{"CutFrame", 512, 512},
                                           SizeCase{"Default", std::nullopt, 4096}, SizeCase{"SomeFrames", 5000, 5000},
                                           SizeCase{"TuneRepeated", 300007, 300007}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DemoGameTest, RefusesASizeThatCannotHoldTheTag)
{
    const testsupport::ScratchFolder scratch;
    // 127 is one byte short of a bare tag, the smallest size accepted. Zero is refused too, so it
    // cannot be used to ask for the default.
    EXPECT_THROW(demo::WriteTaggedFile(scratch.In("short.mp3"), "Song", "Band", 127), std::invalid_argument);
    EXPECT_THROW(demo::MakeDemoGame(scratch.In("game"), 0), std::invalid_argument);
}

// The strongest tone of a tune's last half second among the twelve notes of the
// octave its last melody note lies in: the key it ends in (Goertzel's filter).
int LastKey(const demo::Pcm& pcm)
{
    constexpr double Pi = 3.14159265358979323846;
    // Half a second is 22050 samples at 44100 Hz. The tune must be mono and at least that long:
    // with fewer samples the unsigned start would wrap, the loop would read nothing and the key
    // would stay -1.
    const std::size_t count = static_cast<std::size_t>(pcm.sampleRate) / 2;
    const std::size_t first = pcm.samples.size() - count;
    int key = -1;
    double strongest = 0;
    for (int semitone = 0; semitone < 12; ++semitone) {
        // The note's angle per sample, counted up from 880 Hz in equal semitones: semitone 3 is
        // 880 * 2^(3/12), about 1046.5 Hz.
        const double w = 2 * Pi * 880.0 * std::pow(2.0, semitone / 12.0) / pcm.sampleRate;
        double previous = 0;
        double beforeThat = 0;
        // A resonator tuned to the note: each step needs just the two values before it, and they
        // grow large only if the samples hold that frequency.
        for (std::size_t i = first; i < pcm.samples.size(); ++i) {
            const double current = pcm.samples[i] + 2 * std::cos(w) * previous - beforeThat;
            beforeThat = previous;
            previous = current;
        }
        // The last two values give the squared strength of the tone whatever its phase, so it does
        // not matter where in a wave the half second starts.
        const double power = previous * previous + beforeThat * beforeThat - 2 * std::cos(w) * previous * beforeThat;
        if (power > strongest) {
            strongest = power;
            key = semitone;
        }
    }
    return key;
}

TEST(DemoTuneTest, TheFirstTwelveTunesEndInTwelveKeys)
{
    std::set<int> keys;
    for (std::size_t index = 0; index < 12; ++index)
        keys.insert(LastKey(demo::DemoTune(index)));
    EXPECT_EQ(keys.size(), 12u);
}

TEST(DemoTuneTest, TheRowsTunesDifferInTempo)
{
    // Length in frames stands for tempo here; two rows of equal length would leave the set smaller
    // than the table.
    std::set<std::size_t> lengths;
    for (std::size_t index = 0; index < core::TrackTable.size(); ++index) {
        const demo::Pcm tune = demo::DemoTune(index);
        EXPECT_EQ(tune.channels, 1);
        lengths.insert(tune.Frames());
    }
    EXPECT_EQ(lengths.size(), core::TrackTable.size());
}

}  // namespace
