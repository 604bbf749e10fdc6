/*
 * Writes made-up and made-by-encoder files to a scratch folder as chosen.mp3 and compares what
 * CheckFile reports with what is known of each. Most of the work is a table: a row pairs a
 * function that makes the bytes with an Expected, and one parameterised test writes the bytes,
 * runs the check with the converter and compares field by field. That test leaves early for files
 * that are not MPEG audio and again for those that do not play whole, as the later fields have
 * nothing to be compared with. The tests after the table call CheckFile without a converter and
 * cover exact lengths, loudness, unreadable paths and calling a check off.
 */
#include "audio/check/FileCheck.h"
#include "audio/convert/Converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "audio/testing/SoundFiles.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"

namespace audio {

// Stands in namespace audio because GoogleTest finds PrintTo through the namespace of its
// argument; elsewhere a failed comparison would show a bare value instead of the verdict's name.
void PrintTo(Verdict verdict, std::ostream* out)
{
    constexpr const char* Names[] = {"Plays",     "Unreadable",    "NotMpegAudio",  "CannotBeDecoded",
                                     "EndsEarly", "DamagedFrames", "ChangesFormat", "Abandoned"};
    *out << Names[static_cast<int>(verdict)];
}

}  // namespace audio

namespace {

using namespace std::string_literals;
using audio::BitRateKind;
using audio::ChannelMode;
using audio::Lookalike;
using audio::MpegVersion;
using audio::Verdict;
using demo::BitRateMode;
using demo::Mp3Settings;

// Constant, so a check given this flag runs to its end.
const std::atomic<bool> NotAbandoned{false};

// Used both to make the table's tunes and to judge the decoded length, so the two cannot drift
// apart. The hand-made Layer II row has to match it by its frame count.
constexpr double TuneSeconds = 3;

// Touches three settings and leaves the rest at their defaults, joint stereo among them, which is
// why most rows expect that mode without naming it.
Mp3Settings Settings(BitRateMode mode, int kbps = 128, bool infoFrame = true)
{
    Mp3Settings settings;
    settings.mode = mode;
    settings.kbps = kbps;
    settings.infoFrame = infoFrame;
    return settings;
}

// Without the Info frame nothing in the file states its length, yet the rows built so still expect
// a claimed length, since at a constant rate it follows from the size.
std::string Cbr(bool infoFrame = true)
{
    return audio::testing::TuneMp3(TuneSeconds, Settings(BitRateMode::Constant, 128, infoFrame));
}

// Keeps the first part of the bytes, rounded down: 1001 bytes with a share of 0.5 leave 500. The
// cut takes no notice of frame borders, so the last frame is normally left incomplete, which the
// rows count as one damaged frame.
std::string Truncated(const std::string& mp3, double share)
{
    return mp3.substr(0, static_cast<std::size_t>(static_cast<double>(mp3.size()) * share));
}

// Zeroes the header of three frames in the middle: the decoder skips each, and
// nothing else is wrong with the file.
std::string WithDamagedHeaders(const std::string& mp3)
{
    // The offsets are taken from the intact input, and four bytes replace four, so those still to
    // come stay right after each change.
    std::string damaged = mp3;
    const std::vector<std::size_t> frames = audio::testing::FrameOffsets(mp3);
    // With 100 frames these are 25, 50 and 75: far enough apart to be counted singly. Below four
    // frames the first would be frame 0, where the Info frame stands.
    for (const std::size_t frame : {frames.size() / 4, frames.size() / 2, frames.size() * 3 / 4})
        damaged.replace(frames[frame], 4, 4, '\0');
    return damaged;
}

// The defaults describe the plain constant-rate tune, so a row names only what differs. The
// verdict has no default and has to be given. For a file that is not MPEG audio only the verdict,
// the lookalike and the damaged frames are compared.
struct Expected {
    Verdict verdict;
    Lookalike lookalike = Lookalike::Unknown;
    MpegVersion version = MpegVersion::Mpeg1;
    int layer = 3;
    int sampleRate = 44100;
    ChannelMode mode = ChannelMode::JointStereo;
    BitRateKind kind = BitRateKind::Constant;
    // Zero means the rate is not compared, for rows whose mean depends on what the encoder chose.
    int kbps = 128;  // the mean for variable rates, within a tenth
    // Whether a length is expected besides the decoded one, from an Info or Xing frame or from a
    // constant rate and the size. A variable file without Xing has none.
    bool claims = true;
    std::size_t damagedFrames = 0;
};

// The bytes come from a function, not a stored string, so that they are made inside the running
// test, when its scratch folder exists for sox to write to.
struct CheckCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters and
    // digits.
    const char* name;
    std::function<std::string(const std::string& folder)> bytes;
    Expected expected;
};

// The version, layer, sample rate and mode stay those of the plain tune; rows that differ in them
// change the result before returning it.
Expected Playing(BitRateKind kind, int kbps, bool claims = true)
{
    Expected expected{Verdict::Plays};
    expected.kind = kind;
    expected.kbps = kbps;
    expected.claims = claims;
    return expected;
}

Expected NotMpeg(Lookalike lookalike)
{
    Expected expected{Verdict::NotMpegAudio};
    expected.lookalike = lookalike;
    return expected;
}

// Rows that need more than one helper call build their Expected in a lambda called on the spot,
// while the lambdas for the bytes are only stored here and run later.
const CheckCase Cases[] = {
    {"ConstantBitRate", [](auto&) { return Cbr(); }, Playing(BitRateKind::Constant, 128)},
    {"ConstantWithoutInfoFrame", [](auto&) { return Cbr(false); }, Playing(BitRateKind::Constant, 128)},
    {"VariableWithXing", [](auto&) { return audio::testing::TuneMp3(TuneSeconds, Settings(BitRateMode::Variable)); },
     Playing(BitRateKind::Variable, 0)},
    {"VariableWithoutXing",
     [](auto&) { return audio::testing::TuneMp3(TuneSeconds, Settings(BitRateMode::Variable, 0, false)); },
     Playing(BitRateKind::Variable, 0, false)},
    {"AverageBitRate", [](auto&) { return audio::testing::TuneMp3(TuneSeconds, Settings(BitRateMode::Average, 160)); },
     Playing(BitRateKind::Average, 0)},
    {"FreeFormat",
     [](auto&) {
         // 200 kbit/s is not among the rates a Layer III header can name, so the check cannot look
         // it up and has to work it out from the distance between frames.
         Mp3Settings settings = Settings(BitRateMode::Constant, 200);
         settings.freeFormat = true;
         return audio::testing::TuneMp3(TuneSeconds, settings);
     },
     Playing(BitRateKind::FreeFormat, 200)},
    {"PlainStereoWithCrc",
     [](auto&) {
         // The checksum puts two more bytes after each header, so this row also shows that they do
         // not upset the reading of the frame.
         Mp3Settings settings;
         settings.jointStereo = false;
         settings.crc = true;
         return audio::testing::TuneMp3(TuneSeconds, settings);
     },
     [] {
         Expected expected = Playing(BitRateKind::Constant, 128);
         expected.mode = ChannelMode::Stereo;
         return expected;
     }()},
    {"Mpeg2Mono",
     [](auto&) { return audio::testing::TuneMp3(TuneSeconds, Settings(BitRateMode::Constant, 64), 22050, 1); },
     [] {
         // 22050 Hz exists only in MPEG-2, whose Layer III frames hold 576 samples instead of
         // 1152.
         Expected expected = Playing(BitRateKind::Constant, 64);
         expected.version = MpegVersion::Mpeg2;
         expected.sampleRate = 22050;
         expected.mode = ChannelMode::Mono;
         return expected;
     }()},
    {"Mpeg25At8kHz",
     [](auto&) { return audio::testing::TuneMp3(TuneSeconds, Settings(BitRateMode::Constant, 24), 8000, 1); },
     [] {
         // 8000 Hz exists only in the MPEG-2.5 extension, so the version follows from the rate
         // asked of the encoder.
         Expected expected = Playing(BitRateKind::Constant, 24);
         expected.version = MpegVersion::Mpeg25;
         expected.sampleRate = 8000;
         expected.mode = ChannelMode::Mono;
         return expected;
     }()},
    {"LayerII", [](auto&) { return audio::testing::SilentLayerIIFrames(115); },
     [] {
         // 115 frames of 1152 samples are 132480 samples, 3.004 s at 44.1 kHz, near enough to
         // TuneSeconds to pass the same length comparison as the tunes.
         Expected expected = Playing(BitRateKind::Constant, 128);
         expected.layer = 2;
         expected.mode = ChannelMode::Stereo;
         return expected;
     }()},
    {"Id3v2TagOnly", [](auto&) { return audio::testing::Id3v2Tag(3, "Title", "Artist") + Cbr(false); },
     Playing(BitRateKind::Constant, 128)},
    {"Id3v1TagOnly", [](auto&) { return Cbr(false) + audio::testing::Id3v1TagBytes("Title", "Artist"); },
     Playing(BitRateKind::Constant, 128)},
    {"BothTags",
     [](auto&) {
         // UTF-8 text is allowed only from version 4 on, hence the 4 here where other rows write
         // version 3.
         return audio::testing::Id3v2Tag(4, "Title", "Artist", audio::testing::TextEncoding::Utf8) + Cbr() +
                audio::testing::Id3v1TagBytes("Title", "Artist");
     },
     Playing(BitRateKind::Constant, 128)},
    // Pictures make tags of hundreds of kilobytes: not part of the length.
    {"LargeTagBeforeConstantBitRate",
     [](auto&) {
         // Counted as audio at 128 kbit/s, the 500000 bytes of padding would add 31.25 s to the
         // claimed length, far outside the one frame allowed below.
         return audio::testing::Id3v2Tag(3, "Title", "Artist", audio::testing::TextEncoding::Latin1, 500000) +
                Cbr(false);
     },
     Playing(BitRateKind::Constant, 128)},
    {"TruncatedVariable",
     [](auto&) { return Truncated(audio::testing::TuneMp3(TuneSeconds, Settings(BitRateMode::Variable)), 0.4); },
     [] {
         // The Xing frame stands at the start and survives the cut, so the file still claims its
         // full length and the check can tell that it ends early.
         Expected expected = Playing(BitRateKind::Variable, 0);
         expected.verdict = Verdict::EndsEarly;
         expected.damagedFrames = 1;
         return expected;
     }()},
    {"TruncatedConstantWithTagAtEnd",
     [](auto&) { return Truncated(Cbr(), 0.5) + audio::testing::Id3v1TagBytes("Title", "Artist"); },
     [] {
         // The tag follows the cut frame directly. It must be neither decoded as the missing rest
         // of that frame nor hide that the audio stops too soon.
         Expected expected = Playing(BitRateKind::Constant, 128);
         expected.verdict = Verdict::EndsEarly;
         expected.damagedFrames = 1;
         return expected;
     }()},
    {"DamagedHeaders", [](auto&) { return WithDamagedHeaders(Cbr()); },
     [] {
         Expected expected = Playing(BitRateKind::Constant, 128);
         expected.verdict = Verdict::DamagedFrames;
         expected.damagedFrames = 3;
         return expected;
     }()},
    {"SampleRateChangesPartway",
     [](auto&) {
         // Both halves go without an Info frame, as the first one's would state a length for its
         // own half only. The format compared is that of the first half, at 44.1 kHz.
         return Cbr(false) + audio::testing::TuneMp3(TuneSeconds, Settings(BitRateMode::Constant, 64, false), 22050);
     },
     [] {
         Expected expected = Playing(BitRateKind::Variable, 0, false);
         expected.verdict = Verdict::ChangesFormat;
         return expected;
     }()},
    {"WavRenamed", [](auto&) { return audio::testing::WavFile(demo::Tune(TuneSeconds, 44100, 2)); },
     NotMpeg(Lookalike::Wav)},
    {"OggRenamed", [](const std::string& folder) { return audio::testing::SoxFile(folder, "made.ogg"); },
     NotMpeg(Lookalike::Ogg)},
    {"FlacRenamed", [](const std::string& folder) { return audio::testing::SoxFile(folder, "made.flac"); },
     NotMpeg(Lookalike::Flac)},
    {"FlacWithId3v2Renamed",
     [](const std::string& folder) {
         // An empty result is passed on without a tag; with one the bytes would no longer be
         // empty, and the test would run instead of being skipped where sox is missing.
         const std::string flac = audio::testing::SoxFile(folder, "made.flac");
         return flac.empty() ? flac : audio::testing::Id3v2Tag(3, "Title", "Artist") + flac;
     },
     NotMpeg(Lookalike::Flac)},
    {"M4aRenamed", [](auto&) { return "\x00\x00\x00\x20"s + "ftypM4A \x00\x00\x02\x00"s + std::string(4000, '\x11'); },
     NotMpeg(Lookalike::Mp4)},
    {"Text", [](auto&) { return std::string(200, 'x') + "\nnot music at all\n"; }, NotMpeg(Lookalike::Text)},
    {"RandomBytes",
     [](auto&) {
         // A small generator with a fixed start gives the same noise on every run. Its arithmetic
         // wraps at 32 bits, and the top byte is taken because the low bits of such a generator
         // repeat after short periods.
         std::string noise(100000, '\0');
         std::uint32_t state = 12345;
         for (char& c : noise)
             c = static_cast<char>((state = state * 1664525 + 1013904223) >> 24);
         return noise;
     },
     NotMpeg(Lookalike::Unknown)},
    {"TagWithoutAudio",
     [](auto&) { return audio::testing::Id3v2Tag(4, "Title", "Artist", audio::testing::TextEncoding::Utf8); },
     NotMpeg(Lookalike::Unknown)},
    {"Empty", [](auto&) { return std::string(); }, NotMpeg(Lookalike::Unknown)},
};

// Without this GoogleTest would describe a failing row by the raw bytes of the struct.
void PrintTo(const CheckCase& row, std::ostream* out)
{
    *out << row.name;
}

class FileCheckTable : public ::testing::TestWithParam<CheckCase> {
protected:
    // GoogleTest makes a new fixture for each row, so no row sees files another has written.
    testsupport::ScratchFolder scratch_;
};

TEST_P(FileCheckTable, GivesTheVerdictFormatAndLength)
{
    const CheckCase& row = GetParam();
    const Expected& expected = row.expected;
    const std::string bytes = row.bytes(scratch_.Path());
    // Empty bytes mean a missing sox only where a certain other format is expected. The row named
    // Empty expects Unknown and so goes on to be checked.
    if (bytes.empty() && expected.verdict == Verdict::NotMpegAudio && expected.lookalike != Lookalike::Unknown)
        GTEST_SKIP() << "sox, which makes this file, is not installed";
    const std::string path = scratch_.In("chosen.mp3");
    testsupport::WriteBytes(path, bytes);

    // With the converter, as the program checks, so that a song in another format is found.
    const audio::FileCheck check = audio::CheckFile(path, NotAbandoned, nullptr, &audio::TheConverter());

    EXPECT_EQ(check.verdict, expected.verdict) << check.problem;
    EXPECT_EQ(check.lookalike, expected.lookalike);
    // Compared before the early return, so a file that is not MPEG audio has to report no damaged
    // frames at all.
    EXPECT_EQ(check.damagedFrames, expected.damagedFrames);
    if (expected.verdict == Verdict::NotMpegAudio) {
        EXPECT_FALSE(check.format);
        // A song the converter reads is decoded whole and measured; text and noise are none.
        const bool song = expected.lookalike == Lookalike::Wav || expected.lookalike == Lookalike::Ogg ||
                          expected.lookalike == Lookalike::Flac;
        // The M4A row is not in the list either: its first bytes name the container, but only
        // filler follows them, so there is no song to decode.
        EXPECT_EQ(check.song.has_value(), song);
        EXPECT_EQ(check.loudness.has_value(), song);
        if (check.song) {
            ASSERT_TRUE(check.song->decoded);
            // The sox files last a second and the WAV three; the bound leaves a little room for
            // what a codec trims.
            EXPECT_GT(check.song->decoded->seconds, 0.9);
            EXPECT_GT(check.song->sampleRate, 0);
        }
        return;
    }
    // The comparisons below dereference both, so the test has to stop here if one is missing.
    ASSERT_TRUE(check.format && check.decoded);
    EXPECT_EQ(check.format->version, expected.version);
    EXPECT_EQ(check.format->layer, expected.layer);
    EXPECT_EQ(check.format->sampleRate, expected.sampleRate);
    EXPECT_EQ(check.format->mode, expected.mode);
    EXPECT_EQ(check.format->channels, expected.mode == ChannelMode::Mono ? 1 : 2);
    EXPECT_EQ(check.format->kind, expected.kind);
    if (expected.kbps > 0) {
        // The tenth is a whole number: 128 allows 12 either way, 24 allows 2.
        EXPECT_NEAR(check.format->kbps, expected.kbps, expected.kbps / 10);
    }
    ASSERT_EQ(check.claimed.has_value(), expected.claims);
    // Of a file that changes format partway, no loudness would be true of all of it.
    EXPECT_EQ(check.loudness.has_value(), expected.verdict != Verdict::ChangesFormat);
    // Files cut short, damaged or changing format have had their format compared by now; how long
    // they decode depends on the damage, so the length is left alone.
    if (expected.verdict != Verdict::Plays)
        return;
    // LAME adds at most a frame of encoder delay and padding, which the Info frame
    // tells the decoder to drop again.
    EXPECT_NEAR(check.decoded->seconds, TuneSeconds, 0.08);
    if (check.claimed) {
        // One MPEG-1 frame, or two of the shorter MPEG-2 and 2.5 frames.
        EXPECT_NEAR(check.claimed->samples, check.decoded->samples, 1152);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FileCheckTable, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

class FileCheckTest : public ::testing::Test {
protected:
    // The name is fixed, so a second call in the same test replaces the first file; the loudness
    // test relies on that for its two passes.
    std::string Written(const std::string& bytes)
    {
        const std::string path = scratch_.In("chosen.mp3");
        testsupport::WriteBytes(path, bytes);
        return path;
    }

    testsupport::ScratchFolder scratch_;
};

TEST_F(FileCheckTest, TheInfoFrameMakesTheLengthExact)
{
    const audio::FileCheck check = audio::CheckFile(Written(Cbr()), NotAbandoned);
    ASSERT_TRUE(check.decoded && check.claimed);
    // 3 s are 132300 samples, which is no multiple of 1152: the 115 frames needed to hold them
    // give 132480. Equality therefore holds only if the encoder's delay and padding are dropped to
    // the sample.
    EXPECT_EQ(check.decoded->samples, static_cast<std::int64_t>(TuneSeconds * 44100));
    EXPECT_EQ(check.claimed->samples, check.decoded->samples);
}

TEST_F(FileCheckTest, ATruncatedFileDecodesWhatItHolds)
{
    const audio::FileCheck check = audio::CheckFile(
        Written(Truncated(audio::testing::TuneMp3(10, Settings(BitRateMode::Variable)), 0.4)), NotAbandoned);
    ASSERT_TRUE(check.decoded && check.claimed);
    // The claim comes from the Xing frame, which knows nothing of the cut, so it stays at the full
    // ten seconds.
    EXPECT_NEAR(check.claimed->seconds, 10.0, 0.001);
    // Four tenths of the bytes are only roughly four tenths of the time, as a variable rate spends
    // its bytes unevenly; hence a whole second of room.
    EXPECT_NEAR(check.decoded->seconds, 4.0, 1.0);
}

// A sine at the same level in both channels reads as loud as its peak in LUFS, a
// mono one 3 dB less (ITU-R BS.1770); the true peak of a slow sine is its peak. The
// level is the decoded one, as LAME's may differ from the tone's by a fraction of a dB.
TEST_F(FileCheckTest, MeasuresTheLoudnessOfAKnownTone)
{
    for (const int channels : {2, 1}) {
        Mp3Settings settings;
        settings.kbps = 192;
        const std::string path = Written(demo::EncodeMp3(demo::Tone(5, 44100, channels, 997, 0.25), settings));
        const std::vector<std::int16_t> samples = audio::testing::DecodedSamples(path);
        // The largest positive sample is enough, since a sine swings equally far both ways.
        const auto peak = *std::max_element(samples.begin(), samples.end());
        // A peak of 8192, for example, is a quarter of full scale and gives -12.04 dB.
        const double peakDb = 20 * std::log10(peak / 32768.0);

        const audio::FileCheck check = audio::CheckFile(path, NotAbandoned);
        ASSERT_TRUE(check.loudness) << channels << " channels";
        // 3.01 dB is ten times the logarithm of two: loudness sums the power of the channels, and
        // mono has one where stereo has two. At a peak of -12.04 dB, mono should read about
        // -15.05.
        EXPECT_NEAR(check.loudness->integratedLufs, channels == 2 ? peakDb : peakDb - 3.01, 0.05) << channels;
        EXPECT_NEAR(check.loudness->truePeakDbtp, peakDb, 0.05) << channels << " channels";
    }
}

TEST_F(FileCheckTest, SilenceHasNoLoudness)
{
    const audio::FileCheck check = audio::CheckFile(Written(audio::testing::SilentLayerIIFrames(100)), NotAbandoned);
    // Silence is measured like anything else, so a result is present; it is the values in it that
    // are minus infinity, the logarithm of zero.
    ASSERT_TRUE(check.loudness);
    EXPECT_TRUE(std::isinf(check.loudness->integratedLufs) && check.loudness->integratedLufs < 0);
    EXPECT_TRUE(std::isinf(check.loudness->truePeakDbtp) && check.loudness->truePeakDbtp < 0);
}

TEST_F(FileCheckTest, SaysWhyAFileCannotBeRead)
{
    // The folder carries a song's extension, so its name alone cannot give it away. The path goes
    // through u8path because the strings hold UTF-8.
    std::filesystem::create_directory(std::filesystem::u8path(scratch_.In("folder.mp3")));
    const struct {
        std::string path;
        std::string problem;
    } cases[] = {{scratch_.In("missing.mp3"), "file not found"}, {scratch_.In("folder.mp3"), "not a regular file"}};
    for (const auto& c : cases) {
        const audio::FileCheck check = audio::CheckFile(c.path, NotAbandoned);
        EXPECT_EQ(check.verdict, Verdict::Unreadable) << c.path;
        EXPECT_EQ(check.problem, c.problem) << c.path;
    }
}

TEST_F(FileCheckTest, StopsWhenAbandoned)
{
    // A minute of music gives the second half of the test time to raise the flag while the check
    // is still at work.
    const std::string path = Written(audio::testing::TuneMp3(60));
    const std::atomic<bool> abandoned{true};
    EXPECT_EQ(audio::CheckFile(path, abandoned).verdict, Verdict::Abandoned);

    // Called off from another thread while it runs, as the window does.
    std::atomic<bool> abandon{false};
    // The flag may go up before the check starts or somewhere inside it, and the verdict has to be
    // the same either way.
    std::thread caller([&] { abandon = true; });
    const audio::FileCheck check = audio::CheckFile(path, abandon);
    // The thread writes to a local variable by reference, so it has to be finished before the test
    // returns.
    caller.join();
    EXPECT_EQ(check.verdict, Verdict::Abandoned);
}

}  // namespace
