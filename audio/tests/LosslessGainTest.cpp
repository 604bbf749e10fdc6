/*
 * Checks that moving an MP3's loudness in whole steps, without encoding it again, changes nothing
 * but the side information of its Layer III frames and the CRC before it. The sources are tunes
 * encoded on the spot or frames made by hand; ChangeGain's result is compared with them byte by
 * byte, or written to a scratch file to be decoded and measured. StreamWithGain is then held
 * against ChangeGain's bytes for the same source, so the streaming tests lean on the ChangeGain
 * tests being right. The last test covers GainStepsFor, which turns measured loudness and peak
 * into a number of steps.
 */
#include "audio/gain/LosslessGain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "audio/check/FileCheck.h"
#include "audio/frames/ByteSource.h"
#include "audio/frames/MpegHeader.h"
#include "audio/testing/SoundFiles.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"

namespace {

using audio::ChannelMode;
using audio::MpegVersion;
using demo::BitRateMode;
using demo::Mp3Settings;

// CheckFile takes a flag that could call it off; this one stays false, so the checks here run to
// their end.
const std::atomic<bool> NotAbandoned{false};

struct GainCase {
    const char* name;
    Mp3Settings settings;
    int sampleRate;
    int channels;
};

// Settings not named here keep the defaults of Mp3Settings. The two flags stand side by side as
// bare bools, so a free format row has to pass false for the CRC first.
Mp3Settings With(BitRateMode mode, int kbps, bool crc = false, bool freeFormat = false)
{
    Mp3Settings settings;
    settings.mode = mode;
    settings.kbps = kbps;
    settings.crc = crc;
    settings.freeFormat = freeFormat;
    return settings;
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. The rate of 0 goes with the variable mode, which has no single rate to give.
const GainCase Cases[] = {
    {"JointStereo", With(BitRateMode::Constant, 128), 44100, 2},
    {"VariableWithXing", With(BitRateMode::Variable, 0), 44100, 2},
    {"WithCrc", With(BitRateMode::Constant, 160, true), 48000, 2},
    {"FreeFormat", With(BitRateMode::Constant, 200, false, true), 44100, 2},
    {"Mpeg2Mono", With(BitRateMode::Constant, 64), 22050, 1},
    {"Mpeg25Mono", With(BitRateMode::Constant, 24), 8000, 1},
};

// GoogleTest finds this function by the argument's type and prints the row's name in messages,
// where it would otherwise dump the struct's raw bytes.
void PrintTo(const GainCase& row, std::ostream* out)
{
    *out << row.name;
}

// The side information of a Layer III frame, with the CRC before it: the only bytes
// a gain change may touch.
struct Span {
    // Counted from the start of the file, with the end one past the last byte, so that end minus
    // begin is the length.
    std::size_t begin;
    std::size_t end;
};

// Gives the spans in the order of the frames, the Info frame's first. An MPEG-1 stereo frame with
// a CRC at offset 0 gives 4 to 38: 4 bytes of header are skipped, then come 2 of CRC and 32 of
// side information. The header is used unchecked, so each offset must be that of a readable one.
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
        // A file without any CRC therefore passes; among the rows of the table only WithCrc puts
        // the sum below to work.
        if (!header->hasCrc)
            continue;
        // Bytes 0 and 1 of the frame are not covered by the CRC, and bytes 4 and 5 are the CRC
        // itself, so both pairs are left out.
        std::string covered = mp3.substr(frame + 2, 2) + mp3.substr(frame + 6, header->SideInfoBytes());
        unsigned crc = 0xFFFF;
        for (const char c : covered) {
            // The bits go in from the highest to the lowest, as they stand in the stream; the
            // other order would give a different sum.
            for (int bit = 7; bit >= 0; --bit) {
                const unsigned in = (static_cast<unsigned char>(c) >> bit) & 1u;
                const unsigned out = (crc >> 15) & 1u;
                // The polynomial is applied only when the bit shifted out differs from the bit
                // coming in. From 0xFFFF, a 1 coming in gives 0xFFFE, and a 0 gives 0xFFFE ^
                // 0x8005 = 0x7FFB. The mask keeps the register at 16 bits, since unsigned is
                // wider.
                crc = ((crc << 1) & 0xFFFF) ^ ((in ^ out) != 0 ? 0x8005 : 0);
            }
        }
        // The CRC is stored with its high byte first. The casts matter where char is signed: a
        // byte of 0x80 or more would otherwise spread its sign over the high bits.
        const unsigned stored =
            (static_cast<unsigned char>(mp3[frame + 4]) << 8) | static_cast<unsigned char>(mp3[frame + 5]);
        if (crc != stored)
            return false;
    }
    return true;
}

class LosslessGainTable : public ::testing::TestWithParam<GainCase> {
protected:
    // CheckFile reads from a path, so the bytes go to disk first. The calls within one test share
    // a file name, and each result belongs to the bytes just written.
    audio::FileCheck Checked(const std::string& bytes)
    {
        const std::string path = scratch_.In("file.mp3");
        testsupport::WriteBytes(path, bytes);
        return audio::CheckFile(path, NotAbandoned);
    }

    testsupport::ScratchFolder scratch_;
};

// Goes down and up from the same source, and back again. A step multiplies the samples by the
// fourth root of two, about 1.505 dB, so -3 steps give about -4.515 where -4.5 is expected; the
// tolerance of 0.1 covers the difference.
TEST_P(LosslessGainTable, MovesTheLoudnessByOneAndAHalfDecibelsAStep)
{
    const GainCase& row = GetParam();
    const std::string source = audio::testing::TuneMp3(5, row.settings, row.sampleRate, row.channels);
    // A separate copy, compared at the end to show that ChangeGain left its argument as it was.
    const std::string untouched = source;
    const audio::FileCheck before = Checked(source);
    ASSERT_EQ(before.verdict, audio::Verdict::Plays);

    for (const int steps : {-3, 2}) {
        const audio::GainChange change = audio::ChangeGain(source, steps);
        // Clamping would lose part of the change, and then neither the expected decibels nor the
        // way back to the source could hold.
        EXPECT_EQ(change.granulesClamped, 0u) << steps;
        ASSERT_EQ(change.bytes.size(), source.size()) << steps;
        const audio::FileCheck after = Checked(change.bytes);
        EXPECT_EQ(after.verdict, audio::Verdict::Plays) << steps << ": " << after.problem;
        // Stops the test here if either value is absent, because the lines below read through
        // both.
        ASSERT_TRUE(after.decoded && after.loudness) << steps;
        EXPECT_EQ(after.decoded->samples, before.decoded->samples) << steps;
        EXPECT_EQ(after.claimed.has_value(), before.claimed.has_value()) << steps;
        EXPECT_NEAR(after.loudness->integratedLufs - before.loudness->integratedLufs, steps * 1.5, 0.1) << steps;
        EXPECT_NEAR(after.loudness->truePeakDbtp - before.loudness->truePeakDbtp, steps * 1.5, 0.1) << steps;
        EXPECT_TRUE(CrcsHold(change.bytes)) << steps;
        // The reverse change has to restore the file bit for bit, CRCs and Info frame included,
        // which is what makes the gain lossless.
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
        // Moves on to the first span that ends after byte i. The spans are in rising order, so one
        // pass over the file is enough.
        while (span < spans.size() && spans[span].end <= i)
            ++span;
        const bool inSideInformation = span < spans.size() && i >= spans[span].begin;
        // While no span has been passed, the byte lies before the end of the Info frame's side
        // information, and that must stay as it was too. With spans 4 to 36 and 421 to 453, bytes
        // 4 to 35 are still compared, and the first bytes free to differ are 421 to 452.
        const bool inInfoFrame = span == 0;
        if (!inSideInformation || inInfoFrame) {
            ASSERT_EQ(change.bytes[i], source[i]) << "byte " << i;
        }
    }
}

// The stream's output as the sink received it.
struct Gathered {
    std::string bytes;
    // The largest count handed over in a single call, by which a test can tell that the stream
    // works in blocks.
    std::size_t largestPiece = 0;
};

// The sink writes into the caller's object by reference, so that object must outlive the stream
// call. Returning true asks for more; a false would count as a failed write.
audio::ByteSink Into(Gathered& gathered)
{
    return [&gathered](const unsigned char* bytes, std::size_t count) {
        gathered.bytes.append(reinterpret_cast<const char*>(bytes), count);
        gathered.largestPiece = std::max(gathered.largestPiece, count);
        return true;
    };
}

// Puts a tag at each end, so the stream has to find the frames behind one and leave the other
// alone, just as ChangeGain does on the whole string.
TEST_P(LosslessGainTable, StreamsAFileAsChangeGainChangesItsBytes)
{
    const GainCase& row = GetParam();
    const std::string source = audio::testing::Id3v2Tag(3, "Title", "Artist") +
                               audio::testing::TuneMp3(3, row.settings, row.sampleRate, row.channels) +
                               audio::testing::Id3v1TagBytes("Title", "Artist");
    const std::string path = scratch_.In("streamed.mp3");
    testsupport::WriteBytes(path, source);
    const audio::GainChange expected = audio::ChangeGain(source, -5);

    audio::FileBytes file(path);
    Gathered gathered;
    std::vector<std::uint64_t> reports;
    const audio::GainStreamResult result =
        audio::StreamWithGain(file, -5, Into(gathered), [&](std::uint64_t done, std::uint64_t total) {
            EXPECT_EQ(total, source.size());
            reports.push_back(done);
        });
    EXPECT_EQ(gathered.bytes, expected.bytes);
    EXPECT_EQ(result.framesChanged, expected.framesChanged);
    // Without this, a stream and a ChangeGain that both changed nothing would agree and pass.
    EXPECT_GT(result.framesChanged, 0u);
    EXPECT_EQ(result.granulesClamped, expected.granulesClamped);
    EXPECT_FALSE(result.abandoned || result.writeFailed || result.readFailed);
    ASSERT_FALSE(reports.empty());
    // Progress may repeat a value but not go back, and its last report must be the whole size,
    // tags included.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), source.size());
}

// Runs the three tests of LosslessGainTable on each of the six rows, 18 in all, with the row's
// name at the end of each test's name.
INSTANTIATE_TEST_SUITE_P(Formats, LosslessGainTable, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<GainCase>& info) { return info.param.name; });

// Borrows Checked and the scratch folder for tests that have no row. They must not call GetParam,
// which has a value only in a TEST_P.
class LosslessGainTest : public LosslessGainTable {};

TEST_F(LosslessGainTest, PassesTagsAndDamagedBytesThrough)
{
    // The variable shares its name with the namespace, yet audio:: still works below, since a name
    // before :: is looked up only among namespaces and types.
    const std::string audio = audio::testing::TuneMp3(5);
    std::string damaged = audio;
    const std::vector<std::size_t> frames = audio::testing::FrameOffsets(audio);
    const std::size_t broken = frames[frames.size() / 2];
    // Zeros over the four header bytes take away the sync, while the frame's length and the places
    // of its neighbours stay the same.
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
    // Two frames are left out of the count: the Info frame and the broken one.
    EXPECT_EQ(change.framesChanged, frames.size() - 2);

    // The damaged source is measured rather than the whole tune, so the lost frame weighs the same
    // on both sides and the difference is the gain alone: -2 steps, -3 dB.
    const audio::FileCheck before = Checked(source);
    const audio::FileCheck after = Checked(change.bytes);
    EXPECT_EQ(after.verdict, audio::Verdict::DamagedFrames);
    EXPECT_EQ(after.damagedFrames, 1u);
    ASSERT_TRUE(before.loudness && after.loudness);
    EXPECT_NEAR(after.loudness->integratedLufs - before.loudness->integratedLufs, -3.0, 0.1);
}

// Layer II frames have the same kind of header but no Layer III side information, so writing a
// gain into them would spoil their sound data.
TEST_F(LosslessGainTest, LeavesOtherLayersAlone)
{
    const std::string layerII = audio::testing::SilentLayerIIFrames(20);
    const audio::GainChange change = audio::ChangeGain(layerII, 3);
    EXPECT_EQ(change.bytes, layerII);
    EXPECT_EQ(change.framesChanged, 0u);
}

// The gain of a granule is an eight-bit field, 0 to 255, so 300 steps either way run past its end
// whatever it held. The value must stop there; wrapping round would turn a quiet granule into a
// very loud one. The file still has to play.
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

// Files whose last frame is cut short: by the end of the download, or, in free
// format, by a frame size learnt from mono frames that is too short for the side
// information of a stereo frame or of one with a CRC. Only the side information that
// lies whole inside its frame may change; the rest, and any tag after it, not a bit.
enum class Tail { None, Id3v1, Ape, Lyrics3 };

// Free format rows leave lastKept at 0, since there the size learnt from the lead frames does the
// cutting; the other rows cut the last frame to lastKept bytes.
struct CutCase {
    const char* name;
    MpegVersion version;
    bool freeFormat;
    ChannelMode lastMode;
    bool lastCrc;
    std::size_t lastKept;  // of the last frame's bytes at a fixed bit rate
    Tail tail;
};

void PrintTo(const CutCase& row, std::ostream* out)
{
    *out << row.name;
}

// In the first row the mono lead frames are 4 + 17 = 21 bytes, while a stereo frame with a CRC
// needs 4 + 2 + 32 = 38, so its side information cannot fit. At a fixed rate, 5 bytes end between
// the two CRC bytes, and 20 end inside side information that runs from byte 6 to 38.
const CutCase CutCases[] = {
    {"Mpeg1StereoCrcEndsTheFile", MpegVersion::Mpeg1, true, ChannelMode::Stereo, true, 0, Tail::None},
    {"Mpeg1MonoCrcBeforeId3v1", MpegVersion::Mpeg1, true, ChannelMode::Mono, true, 0, Tail::Id3v1},
    {"Mpeg2JointStereoBeforeApe", MpegVersion::Mpeg2, true, ChannelMode::JointStereo, false, 0, Tail::Ape},
    {"Mpeg2MonoCrcEndsTheFile", MpegVersion::Mpeg2, true, ChannelMode::Mono, true, 0, Tail::None},
    {"Mpeg25DualChannelCrcBeforeId3v1", MpegVersion::Mpeg25, true, ChannelMode::DualChannel, true, 0, Tail::Id3v1},
    {"Mpeg25StereoEndsTheFile", MpegVersion::Mpeg25, true, ChannelMode::Stereo, false, 0, Tail::None},
    {"Mpeg1JointStereoBeforeLyrics3", MpegVersion::Mpeg1, true, ChannelMode::JointStereo, false, 0, Tail::Lyrics3},
    {"Mpeg1CutInsideTheCrc", MpegVersion::Mpeg1, false, ChannelMode::Stereo, true, 5, Tail::None},
    {"Mpeg1CutInsideTheSideInformationBeforeId3v1", MpegVersion::Mpeg1, false, ChannelMode::JointStereo, true, 20,
     Tail::Id3v1},
    {"Mpeg2MonoCutInsideTheSideInformationBeforeApe", MpegVersion::Mpeg2, false, ChannelMode::Mono, false, 10,
     Tail::Ape},
    {"Mpeg25CutInsideTheCrcBeforeApe", MpegVersion::Mpeg25, false, ChannelMode::Stereo, true, 5, Tail::Ape},
};

std::size_t SideInfoBytes(MpegVersion version, ChannelMode mode)
{
    audio::MpegHeader header;
    header.version = version;
    header.mode = mode;
    return header.SideInfoBytes();
}

// A Layer III frame at the first sample rate of its version, made by hand: the header,
// then a pattern without sync bytes where the CRC and side information go. At 8 or
// 32 kbit/s, or in free format of `freeBytes`.
std::string HandFrame(MpegVersion version, ChannelMode mode, bool crc, std::size_t freeBytes = 0)
{
    // The header codes MPEG-1 as 3, MPEG-2 as 2 and MPEG-2.5 as 0; 1 is reserved.
    const int versionBits = version == MpegVersion::Mpeg1 ? 3 : version == MpegVersion::Mpeg2 ? 2 : 0;
    // Index 0 means free format, and index 1 is the lowest fixed rate: 32 kbit/s for MPEG-1 and 8
    // for the other two in Layer III.
    const int bitRateIndex = freeBytes != 0 ? 0 : 1;
    // 0xE2 holds the last three sync bits and the code of Layer III. The lowest bit is 0 when
    // there is a CRC, so MPEG-1 gives 0xFA with one and 0xFB without. The mode goes into the top
    // two bits of the last byte, which needs the values of ChannelMode to follow the header's own
    // order.
    const unsigned char header[] = {0xFF, static_cast<unsigned char>(0xE2 | versionBits << 3 | (crc ? 0 : 1)),
                                    static_cast<unsigned char>(bitRateIndex << 4),
                                    static_cast<unsigned char>(static_cast<int>(mode) << 6)};
    std::string frame(audio::ReadMpegHeader(header)->FrameBytes(freeBytes), '\x5A');
    std::copy(std::begin(header), std::end(header), frame.begin());
    return frame;
}

std::string ApeTag()
{
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, at the first of which a plain literal would end. The item
    // is 19 bytes: a length of 5, low byte first, four bytes of flags, the key with its zero, and
    // the value.
    const std::string item = "\x05\0\0\0\0\0\0\0Title\0Words"s;
    const auto frame = [&item](bool isHeader) {
        // Header and footer are 32 bytes each and differ only in the flag that marks the header.
        // The size covers the items and the footer but not the header, here 19 + 32 = 51. Only its
        // lowest byte is filled in, so a longer item must keep the sum below 256.
        return "APETAGEX\xD0\x07\0\0"s + static_cast<char>(item.size() + 32) + "\0\0\0\x01\0\0\0"s + "\0\0\0"s +
               (isHeader ? "\xA0"s : "\x80"s) + std::string(8, '\0');
    };
    return frame(true) + item + frame(false);
}

// Lyrics3 version 2 with an ID3v1 tag after it, as it is always written.
std::string Lyrics3Tag()
{
    const std::string fields = "LYRICSBEGININD0000200";
    const std::string size = std::to_string(fields.size());
    // The size is written as six digits and counts the text from LYRICSBEGIN to the end of the
    // fields, not itself or the closing mark: 21 characters here, so 000021.
    return fields + std::string(6 - size.size(), '0') + size + "LYRICS200" +
           audio::testing::Id3v1TagBytes("Title", "Artist");
}

class LosslessGainCutFrames : public ::testing::TestWithParam<CutCase> {};

TEST_P(LosslessGainCutFrames, ChangesOnlyTheSideInformationWholeInsideItsFrame)
{
    const CutCase& row = GetParam();
    // Two whole frames ahead of the cut one: in free format mono ones without a CRC,
    // whose side information fills them and sets the frame size.
    const ChannelMode leadMode = row.freeFormat ? ChannelMode::Mono : row.lastMode;
    const bool leadCrc = !row.freeFormat && row.lastCrc;
    // In free format this is also the lead frame's whole length: 21 bytes for MPEG-1, 13 for the
    // other versions.
    const std::size_t leadSideInfoEnd = 4 + (leadCrc ? 2 : 0) + SideInfoBytes(row.version, leadMode);
    const std::string lead = HandFrame(row.version, leadMode, leadCrc, row.freeFormat ? leadSideInfoEnd : 0);
    const std::string leadFrames = lead + lead;
    // The free format frame is made at the lead's length, so its header promises more side
    // information than the frame holds; at a fixed rate the frame is made whole and then cut.
    const std::string last = row.freeFormat ? HandFrame(row.version, row.lastMode, row.lastCrc, lead.size())
                                            : HandFrame(row.version, row.lastMode, row.lastCrc).substr(0, row.lastKept);
    const std::string tail = row.tail == Tail::Id3v1     ? audio::testing::Id3v1TagBytes("Title", "Artist")
                             : row.tail == Tail::Ape     ? ApeTag()
                             : row.tail == Tail::Lyrics3 ? Lyrics3Tag()
                                                         : std::string();
    const std::string source = leadFrames + last + tail;

    const audio::GainChange change = audio::ChangeGain(source, 3);
    ASSERT_EQ(change.bytes.size(), source.size());
    // Both lead frames count and the cut one does not, even though its header reads well.
    EXPECT_EQ(change.framesChanged, 2u);
    for (std::size_t i = 0; i < leadFrames.size(); ++i) {
        const std::size_t inFrame = i % lead.size();
        // The lead frames are equally long, so the remainder is the place within either of them.
        // The bytes let through are the CRC, if there is one, and the side information.
        if (inFrame < 4 || inFrame >= leadSideInfoEnd) {
            ASSERT_EQ(change.bytes[i], source[i]) << "byte " << i;
        }
    }
    EXPECT_NE(change.bytes.substr(0, leadFrames.size()), leadFrames);
    EXPECT_EQ(change.bytes.substr(leadFrames.size(), last.size()), last);
    EXPECT_EQ(change.bytes.substr(leadFrames.size() + last.size()), tail);
}

INSTANTIATE_TEST_SUITE_P(Ends, LosslessGainCutFrames, ::testing::ValuesIn(CutCases),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

// A source that fails to read past a point, as a file on a failing disk does.
class FailingBytes final : public audio::ByteSource {
public:
    FailingBytes(const std::string& bytes, std::uint64_t failsFrom) : bytes_(bytes), failsFrom_(failsFrom) {}
    std::uint64_t Size() const override { return bytes_.Size(); }
    std::size_t CopyAt(std::uint64_t offset, unsigned char* to, std::size_t count) override
    {
        // Past the failing point the subtraction would wrap round to a huge number, so it is
        // replaced by 0. With failsFrom at 1000, a read of 300 bytes at 900 gets 100 and counts as
        // failed.
        const std::uint64_t readable = offset < failsFrom_ ? failsFrom_ - offset : 0;
        const std::size_t copied =
            bytes_.CopyAt(offset, to, static_cast<std::size_t>(std::min<std::uint64_t>(count, readable)));
        // Once set, the failure stays set, so a caller may ask after several reads. Any short copy
        // sets it.
        failed_ = failed_ || copied < count;
        return copied;
    }
    bool ReadFailed() const override { return failed_; }

private:
    audio::MemoryBytes bytes_;
    std::uint64_t failsFrom_;
    bool failed_ = false;
};

class GainStreamTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so the tune is encoded again each time and
    // no test sees another's files.
    const std::string tune_ = audio::testing::TuneMp3(4);
    testsupport::ScratchFolder scratch_;
};

// A file far longer than the stream's blocks: the tune, a long run of zeros (a hole
// in the file) and the tune again. The sink only ever gets a block at a time.
TEST_F(GainStreamTest, HandsTheSinkBoundedBlocksHoweverLongTheFile)
{
    const std::string path = scratch_.In("long.mp3");
    testsupport::WriteBytes(path, tune_);
    constexpr std::uint64_t HoleBytes = 24 << 20;
    // Growing a file this way fills the new part with zeros.
    std::filesystem::resize_file(path, tune_.size() + HoleBytes);
    // The unnamed stream is closed at the end of this statement, so the tune is on disk before the
    // file is opened for reading.
    std::ofstream(path, std::ios::binary | std::ios::app) << tune_;

    audio::FileBytes file(path);
    ASSERT_EQ(file.Size(), 2 * tune_.size() + HoleBytes);
    Gathered gathered;
    std::size_t reports = 0;
    const audio::GainStreamResult result =
        audio::StreamWithGain(file, 2, Into(gathered), [&reports](std::uint64_t, std::uint64_t) { ++reports; });
    EXPECT_LE(gathered.largestPiece, audio::GainStreamBlockBytes);
    EXPECT_GE(reports, HoleBytes / audio::GainStreamBlockBytes);
    const audio::GainChange expected = audio::ChangeGain(testsupport::ReadBytes(path), 2);
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of more than 24 MB.
    EXPECT_TRUE(gathered.bytes == expected.bytes);
    EXPECT_EQ(result.framesChanged, expected.framesChanged);
    // More changes than one tune has frames means that the tune after the zeros was found and
    // changed as well.
    EXPECT_GT(result.framesChanged, audio::testing::FrameOffsets(tune_).size());
}

// The first progress report raises the flag, and the stream must then stop with exactly one block
// handed over. The source is three tunes long so that more is left to do at that point.
TEST_F(GainStreamTest, StopsWhenAbandonedMidway)
{
    const std::string source = tune_ + tune_ + tune_;
    audio::MemoryBytes bytes(source);
    std::atomic<bool> abandon{false};
    Gathered gathered;
    const audio::GainStreamResult result = audio::StreamWithGain(
        bytes, 2, Into(gathered), [&abandon](std::uint64_t, std::uint64_t) { abandon = true; }, &abandon);
    EXPECT_TRUE(result.abandoned);
    EXPECT_EQ(gathered.bytes.size(), audio::GainStreamBlockBytes);
    EXPECT_EQ(gathered.bytes, audio::ChangeGain(source, 2).bytes.substr(0, gathered.bytes.size()));
}

TEST_F(GainStreamTest, StopsAtTheFirstFailedWriteOrRead)
{
    const std::string source = tune_ + tune_ + tune_;
    audio::MemoryBytes bytes(source);
    std::size_t writes = 0;
    // Accepts the first block and refuses the second; a third call would bring the count to 3 and
    // show that the stream went on after the refusal.
    const audio::GainStreamResult refused =
        audio::StreamWithGain(bytes, 2, [&writes](const unsigned char*, std::size_t) { return ++writes < 2; });
    EXPECT_TRUE(refused.writeFailed);
    EXPECT_FALSE(refused.abandoned || refused.readFailed);
    EXPECT_EQ(writes, 2u);

    const std::uint64_t failsFrom = source.size() / 2;
    FailingBytes failing(source, failsFrom);
    Gathered gathered;
    const audio::GainStreamResult unread = audio::StreamWithGain(failing, 2, Into(gathered));
    EXPECT_TRUE(unread.readFailed);
    EXPECT_FALSE(unread.abandoned || unread.writeFailed);
    // What came out ends before the failing point and is a true beginning of the full result, with
    // no made-up bytes in place of the unread ones.
    EXPECT_LT(gathered.bytes.size(), failsFrom);
    EXPECT_EQ(gathered.bytes, audio::ChangeGain(source, 2).bytes.substr(0, gathered.bytes.size()));
}

TEST(GainStepsTest, MatchesTheOriginalWithoutRaisingThePeakAboveMinusOne)
{
    constexpr double Silence = -std::numeric_limits<double>::infinity();
    // In the first row, -14 less -10 is -4 dB, or -2.7 steps, rounded to -3. The third row wants 6
    // dB, but its peak leaves 3 dB, and two steps of 1.505 dB would reach -0.99, just over -1, so
    // only one step is allowed.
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
    // In the last row the wanted change is far beyond any int, and the peak decides: from -8 to -1
    // there are 7 dB, which hold 4 whole steps. Silence on either side gives no loudness to match,
    // so 0 is expected.
    for (const auto& c : cases) {
        EXPECT_EQ(audio::GainStepsFor(c.chosen, c.peak, c.original), c.steps)
            << c.chosen << " LUFS, " << c.peak << " dBTP, original " << c.original;
    }
}

}  // namespace
