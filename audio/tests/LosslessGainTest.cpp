#include "audio/LosslessGain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "audio/FileCheck.h"
#include "audio/MpegHeader.h"
#include "audio/testing/SoundFiles.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"

namespace {

using demo::BitRateMode;
using demo::Mp3Settings;

const std::atomic<bool> NotAbandoned{false};

struct GainCase {
    const char* name;
    Mp3Settings settings;
    int sampleRate;
    int channels;
};

Mp3Settings With(BitRateMode mode, int kbps, bool crc = false, bool freeFormat = false)
{
    Mp3Settings settings;
    settings.mode = mode;
    settings.kbps = kbps;
    settings.crc = crc;
    settings.freeFormat = freeFormat;
    return settings;
}

const GainCase Cases[] = {
    {"JointStereo", With(BitRateMode::Constant, 128), 44100, 2},
    {"VariableWithXing", With(BitRateMode::Variable, 0), 44100, 2},
    {"WithCrc", With(BitRateMode::Constant, 160, true), 48000, 2},
    {"FreeFormat", With(BitRateMode::Constant, 200, false, true), 44100, 2},
    {"Mpeg2Mono", With(BitRateMode::Constant, 64), 22050, 1},
    {"Mpeg25Mono", With(BitRateMode::Constant, 24), 8000, 1},
};

void PrintTo(const GainCase& row, std::ostream* out)
{
    *out << row.name;
}

// The side information of a Layer III frame, with the CRC before it: the only bytes
// a gain change may touch.
struct Span {
    std::size_t begin;
    std::size_t end;
};

std::vector<Span> SideInformation(const std::string& mp3)
{
    std::vector<Span> spans;
    for (const std::size_t frame : audio::testing::FrameOffsets(mp3)) {
        const auto header = audio::ReadMpegHeader(reinterpret_cast<const unsigned char*>(mp3.data() + frame));
        const std::size_t begin = frame + 4;
        spans.push_back({begin, begin + (header->hasCrc ? 2 : 0) + header->SideInfoBytes()});
    }
    return spans;
}

// The CRC check a decoder may make, written out on its own: the standard's CRC-16
// over the header's last two bytes and the side information.
bool CrcsHold(const std::string& mp3)
{
    for (const std::size_t frame : audio::testing::FrameOffsets(mp3)) {
        const auto header = audio::ReadMpegHeader(reinterpret_cast<const unsigned char*>(mp3.data() + frame));
        if (!header->hasCrc)
            continue;
        std::string covered = mp3.substr(frame + 2, 2) + mp3.substr(frame + 6, header->SideInfoBytes());
        unsigned crc = 0xFFFF;
        for (const char c : covered) {
            for (int bit = 7; bit >= 0; --bit) {
                const unsigned in = (static_cast<unsigned char>(c) >> bit) & 1u;
                const unsigned out = (crc >> 15) & 1u;
                crc = ((crc << 1) & 0xFFFF) ^ ((in ^ out) != 0 ? 0x8005 : 0);
            }
        }
        const unsigned stored =
            (static_cast<unsigned char>(mp3[frame + 4]) << 8) | static_cast<unsigned char>(mp3[frame + 5]);
        if (crc != stored)
            return false;
    }
    return true;
}

class LosslessGainTable : public ::testing::TestWithParam<GainCase> {
protected:
    audio::FileCheck Checked(const std::string& bytes)
    {
        const std::string path = scratch_.In("file.mp3");
        testsupport::WriteBytes(path, bytes);
        return audio::CheckFile(path, NotAbandoned);
    }

    testsupport::ScratchFolder scratch_;
};

TEST_P(LosslessGainTable, MovesTheLoudnessByOneAndAHalfDecibelsAStep)
{
    const GainCase& row = GetParam();
    const std::string source = audio::testing::TuneMp3(5, row.settings, row.sampleRate, row.channels);
    const std::string untouched = source;
    const audio::FileCheck before = Checked(source);
    ASSERT_EQ(before.verdict, audio::Verdict::Plays);

    for (const int steps : {-3, 2}) {
        const audio::GainChange change = audio::ChangeGain(source, steps);
        EXPECT_EQ(change.granulesClamped, 0u) << steps;
        ASSERT_EQ(change.bytes.size(), source.size()) << steps;
        const audio::FileCheck after = Checked(change.bytes);
        EXPECT_EQ(after.verdict, audio::Verdict::Plays) << steps << ": " << after.problem;
        ASSERT_TRUE(after.decoded && after.loudness) << steps;
        EXPECT_EQ(after.decoded->samples, before.decoded->samples) << steps;
        EXPECT_EQ(after.claimed.has_value(), before.claimed.has_value()) << steps;
        EXPECT_NEAR(after.loudness->integratedLufs - before.loudness->integratedLufs, steps * 1.5, 0.1) << steps;
        EXPECT_NEAR(after.loudness->truePeakDbtp - before.loudness->truePeakDbtp, steps * 1.5, 0.1) << steps;
        EXPECT_TRUE(CrcsHold(change.bytes)) << steps;
        EXPECT_EQ(audio::ChangeGain(change.bytes, -steps).bytes, source) << steps;
    }
    EXPECT_EQ(source, untouched);
}

TEST_P(LosslessGainTable, TouchesOnlyTheSideInformation)
{
    const GainCase& row = GetParam();
    const std::string source = audio::testing::TuneMp3(2, row.settings, row.sampleRate, row.channels);
    const audio::GainChange change = audio::ChangeGain(source, 4);
    const std::vector<Span> spans = SideInformation(source);
    EXPECT_EQ(change.framesChanged, spans.size() - 1);  // all but the Info frame
    std::size_t span = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        while (span < spans.size() && spans[span].end <= i)
            ++span;
        const bool inSideInformation = span < spans.size() && i >= spans[span].begin;
        const bool inInfoFrame = span == 0;
        if (!inSideInformation || inInfoFrame) {
            ASSERT_EQ(change.bytes[i], source[i]) << "byte " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, LosslessGainTable, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<GainCase>& info) { return info.param.name; });

class LosslessGainTest : public LosslessGainTable {};

TEST_F(LosslessGainTest, PassesTagsAndDamagedBytesThrough)
{
    const std::string audio = audio::testing::TuneMp3(5);
    std::string damaged = audio;
    const std::vector<std::size_t> frames = audio::testing::FrameOffsets(audio);
    const std::size_t broken = frames[frames.size() / 2];
    damaged.replace(broken, 4, 4, '\0');
    const std::string front = audio::testing::Id3v2Tag(3, "Title", "Artist", audio::testing::TextEncoding::Utf16, 100);
    const std::string back = audio::testing::Id3v1TagBytes("Title", "Artist");
    const std::string source = front + damaged + back;

    const audio::GainChange change = audio::ChangeGain(source, -2);
    ASSERT_EQ(change.bytes.size(), source.size());
    EXPECT_EQ(change.bytes.substr(0, front.size()), front);
    EXPECT_EQ(change.bytes.substr(source.size() - back.size()), back);
    // The frame whose header is gone is no frame to change.
    EXPECT_EQ(change.bytes.substr(front.size() + broken, frames[frames.size() / 2 + 1] - broken),
              source.substr(front.size() + broken, frames[frames.size() / 2 + 1] - broken));
    EXPECT_EQ(change.framesChanged, frames.size() - 2);

    const audio::FileCheck before = Checked(source);
    const audio::FileCheck after = Checked(change.bytes);
    EXPECT_EQ(after.verdict, audio::Verdict::DamagedFrames);
    EXPECT_EQ(after.damagedFrames, 1u);
    ASSERT_TRUE(before.loudness && after.loudness);
    EXPECT_NEAR(after.loudness->integratedLufs - before.loudness->integratedLufs, -3.0, 0.1);
}

TEST_F(LosslessGainTest, LeavesOtherLayersAlone)
{
    const std::string layerII = audio::testing::SilentLayerIIFrames(20);
    const audio::GainChange change = audio::ChangeGain(layerII, 3);
    EXPECT_EQ(change.bytes, layerII);
    EXPECT_EQ(change.framesChanged, 0u);
}

TEST_F(LosslessGainTest, StopsAtTheEndsOfTheRange)
{
    const std::string source = audio::testing::TuneMp3(2);
    for (const int steps : {-300, 300}) {
        const audio::GainChange change = audio::ChangeGain(source, steps);
        EXPECT_GT(change.granulesClamped, 0u) << steps;
        const audio::FileCheck check = Checked(change.bytes);
        EXPECT_EQ(check.verdict, audio::Verdict::Plays) << steps << ": " << check.problem;
        // Clamped at both ends, the gain can come back only to where it stopped.
        EXPECT_NE(audio::ChangeGain(change.bytes, -steps).bytes, source) << steps;
    }
}

TEST(GainStepsTest, MatchesTheOriginalWithoutRaisingThePeakAboveMinusOne)
{
    constexpr double Silence = -std::numeric_limits<double>::infinity();
    const struct {
        double chosen, peak, original;
        int steps;
    } cases[] = {
        {-10.0, -3.0, -14.0, -3},  // louder than the original: down, rounded
        {-20.0, -8.0, -14.0, 4},   // quieter with room to spare: up all the way
        {-20.0, -4.0, -14.0, 1},   // up only as far as -1 dBTP allows
        {-20.0, -0.5, -14.0, 0},   // no room at all: not up, but not down either
        {-14.4, -6.0, -14.0, 0},   // within a step already
        {Silence, Silence, -14.0, 0},     {-20.0, -8.0, Silence, 0},
        {-20.0, std::nan(""), -14.0, 0},  // no known peak: never louder
        {-10.0, std::nan(""), -14.0, -3}, {-1e300, -8.0, 1e300, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(audio::GainStepsFor(c.chosen, c.peak, c.original), c.steps)
            << c.chosen << " LUFS, " << c.peak << " dBTP, original " << c.original;
    }
}

}  // namespace
