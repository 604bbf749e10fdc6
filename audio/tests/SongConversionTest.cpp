/*
 * Converts songs to MP3 in memory and judges the result by reading it back with the file check,
 * which tells version, rate, channels, bit rate, length and loudness. The conversions go through
 * ConvertToString, whose callbacks let the converter append to a string and overwrite what is
 * already there. The tests write that string to a scratch file for CheckFile to read. Songs come
 * from the ffmpeg command, and tests skip what needs it where it is not installed; the seed songs
 * are ready files and need no such command.
 */
#include "audio/convert/SongConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "audio/check/FileCheck.h"
#include "audio/convert/Converter.h"
#include "audio/convert/SongDecoder.h"
#include "audio/convert/TrackEncoder.h"
#include "audio/testing/SoundFiles.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"

namespace {

using audio::ChannelMode;
using audio::MpegVersion;
using audio::StreamFormat;

// The flag for work that is not to be called off. It is passed by reference, also as a default
// argument, so it lives as long as the program; being const, it cannot be set by one test for
// another.
const std::atomic<bool> NotAbandoned{false};

constexpr double SongSeconds = 4;
// A Layer III frame's samples: how far a converted length may stray.
constexpr std::int64_t FrameSamples = 1152;

// The game's tracks: MPEG-1 Layer III, 44.1 kHz, joint stereo, 128 kbit/s.
StreamFormat TrackForm()
{
    // The version is left as StreamFormat sets it, and the tests expect the copy to come out as
    // MPEG-1.
    StreamFormat form;
    form.sampleRate = 44100;
    form.mode = ChannelMode::JointStereo;
    form.channels = 2;
    form.kbps = 128;
    return form;
}

// The converter's own account of the run beside the bytes it wrote. The bytes may be there even
// when the conversion is not complete, so look at that first.
struct Converted {
    audio::Conversion conversion;
    std::string bytes;
};

// Without a progress pointer none is reported, and without a flag the conversion runs to its end.
// The callbacks refer to the local result, so they are good only until this function returns.
Converted ConvertToString(const std::string& path, const audio::ConversionTarget& target,
                          audio::WriteProgress* progress = nullptr, const std::atomic<bool>& abandon = NotAbandoned)
{
    Converted converted;
    const platform::ByteWriter write = [&](const char* bytes, std::size_t count) {
        converted.bytes.append(bytes, count);
        return true;
    };
    // Overwrites within what was written and refuses to grow it. With 1000 bytes there, 10 bytes
    // at offset 990 are taken, but 11 are refused, since 1001 is past the end.
    const platform::ByteRewriter rewrite = [&](std::uint64_t offset, const char* bytes, std::size_t count) {
        if (offset + count > converted.bytes.size())
            return false;
        // As many bytes go in as come out, so everything after them keeps its place.
        converted.bytes.replace(offset, count, bytes, count);
        return true;
    };
    converted.conversion = audio::ConvertSong(path, target, write, rewrite, progress, abandon);
    return converted;
}

// Two tones, one a channel, at 48 kHz unless said otherwise.
std::string StereoTone(double amplitude = 0.3, int rate = 48000)
{
    // An ffmpeg source expression with a bar between the channels. The defaults give
    // 0.300000*sin(2*PI*440*t)|0.300000*sin(2*PI*554*t):c=stereo:s=48000:d=4.000000. Different
    // tones keep the channels from being alike.
    const std::string a = std::to_string(amplitude);
    return a + "*sin(2*PI*440*t)|" + a + "*sin(2*PI*554*t):c=stereo:s=" + std::to_string(rate) +
           ":d=" + std::to_string(SongSeconds);
}

// One song to make and what must come of it: the name ends up in the test's name, tone is the
// source expression, output holds ffmpeg's codec and tag options, and title and artist are what
// the converter must report, empty for a song without tags.
struct SourceCase {
    const char* name;
    const char* file;
    std::string tone;
    std::string output;
    const char* title;
    const char* artist;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside SourceCase. A failing
// case is then shown by its name and not as raw bytes.
void PrintTo(const SourceCase& source, std::ostream* out)
{
    *out << source.name;
}

// Starts with a space because it is appended to the codec options. The quotes keep each name, with
// the space inside it, one argument.
const std::string Tags = " -metadata title='Night Drive' -metadata artist='The Band'";

class SongConversionTest : public ::testing::TestWithParam<SourceCase> {
protected:
    testsupport::ScratchFolder folder_;
};

// Every format people keep songs in becomes a file the game's decoder plays, in the
// track's form, as long as the song, with the song's own title and artist.
TEST_P(SongConversionTest, BecomesATrackInTheOriginalsForm)
{
    const SourceCase& source = GetParam();
    const std::string song = audio::testing::FfmpegSong(folder_.Path(), source.file, source.tone, source.output);
    if (song.empty())
        GTEST_SKIP() << "Debian's ffmpeg command is not installed to make the song";
    const audio::FileCheck songCheck = audio::CheckFile(song, NotAbandoned, nullptr, &audio::TheConverter());
    // Songs that are MP3 already get the verdict Plays; the other formats are recognised through
    // the converter handed to the check, which fills in song. Either one will do.
    const bool mpeg = songCheck.verdict == audio::Verdict::Plays;
    ASSERT_TRUE(mpeg || songCheck.song) << "the check finds the song the converter reads";

    audio::WriteProgress progress{0};
    // The empty second value asks for no loudness, so this converts without matching any.
    const Converted converted = ConvertToString(song, {TrackForm(), std::nullopt}, &progress);
    ASSERT_TRUE(converted.conversion.complete) << converted.conversion.problem;
    EXPECT_EQ(converted.conversion.tags.title, source.title);
    EXPECT_EQ(converted.conversion.tags.artist, source.artist);
    EXPECT_FLOAT_EQ(progress.load(), 1.0F);

    const std::string copy = folder_.Path() + "/copy.mus";
    testsupport::WriteBytes(copy, converted.bytes);
    // This time no converter is handed over, so the copy has to play by itself.
    const audio::FileCheck check = audio::CheckFile(copy, NotAbandoned);
    ASSERT_EQ(check.verdict, audio::Verdict::Plays) << check.problem;
    // The lines below look inside both values, so the test has to stop here if either is absent.
    ASSERT_TRUE(check.format && check.decoded);
    EXPECT_EQ(check.format->version, MpegVersion::Mpeg1);
    EXPECT_EQ(check.format->layer, 3);
    EXPECT_EQ(check.format->sampleRate, 44100);
    EXPECT_EQ(check.format->channels, 2);
    EXPECT_EQ(check.format->mode, ChannelMode::JointStereo);
    EXPECT_EQ(check.format->kind, audio::BitRateKind::Constant);
    EXPECT_EQ(check.format->kbps, 128);
    // The Info frame tells the decoder the exact length: no encoder delay or padding.
    EXPECT_NEAR(static_cast<double>(check.decoded->samples), SongSeconds * 44100, FrameSamples);
    // The decoded length above may stray from 176400 samples by a frame, but the length the file
    // claims for itself must equal the decoded one to the sample.
    ASSERT_TRUE(check.claimed);
    EXPECT_EQ(check.claimed->samples, check.decoded->samples);
}

// Six expressions, one a channel in ffmpeg's 5.1 order, in which the fourth, here at 60 Hz, is the
// low-frequency one. The track has two channels, so the converter must bring six down to two.
const std::string Surround =
    "0.2*sin(2*PI*440*t)|0.2*sin(2*PI*554*t)|0.2*sin(2*PI*330*t)|0.1*sin(2*PI*60*t)|"
    "0.2*sin(2*PI*660*t)|0.2*sin(2*PI*880*t):c=5.1:s=48000:d=4";

// The cases bring rates from 22050 to 96000 Hz to the track's 44100, and one or six channels to
// two. GoogleTest wants the names from the last argument unique and made of letters, digits and
// underscores only, so a new case needs such a name.
INSTANTIATE_TEST_SUITE_P(
    Formats, SongConversionTest,
    ::testing::Values(
        SourceCase{"Flac16", "song.flac", StereoTone(0.3, 44100), "-c:a flac -sample_fmt s16" + Tags, "Night Drive",
                   "The Band"},
        SourceCase{"Flac24", "song.flac", StereoTone(), "-c:a flac -sample_fmt s32 -bits_per_raw_sample 24" + Tags,
                   "Night Drive", "The Band"},
        SourceCase{"OggVorbis", "song.ogg", StereoTone(), "-c:a libvorbis" + Tags, "Night Drive", "The Band"},
        SourceCase{"Opus", "song.opus", StereoTone(), "-c:a libopus" + Tags, "Night Drive", "The Band"},
        SourceCase{"AacInM4a", "song.m4a", StereoTone(), "-c:a aac" + Tags, "Night Drive", "The Band"},
        SourceCase{"AlacInM4a", "song.m4a", StereoTone(), "-c:a alac" + Tags, "Night Drive", "The Band"},
        SourceCase{"WavFloat96k", "song.wav", StereoTone(0.3, 96000), "-c:a pcm_f32le" + Tags, "Night Drive",
                   "The Band"},
        SourceCase{"Mono22k", "song.wav", "0.3*sin(2*PI*440*t):c=mono:s=22050:d=4", "-c:a pcm_s16le", "", ""},
        SourceCase{"Surround51", "song.flac", Surround, "-c:a flac" + Tags, "Night Drive", "The Band"},
        SourceCase{"Mp3At48k", "song.mp3", StereoTone(), "-c:a libmp3lame -b:a 192k" + Tags, "Night Drive", "The Band"},
        SourceCase{"Mpeg2Mp3", "song.mp3", StereoTone(0.3, 24000), "-c:a libmp3lame -b:a 64k" + Tags, "Night Drive",
                   "The Band"},
        SourceCase{"NonLatinTags", "song.ogg", StereoTone(),
                   "-c:a libvorbis -metadata title='Ночная дорога' -metadata artist='Ωμέγα & Café'", "Ночная дорога",
                   "Ωμέγα & Café"}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

// The song's length decoded at the track's rate.
std::int64_t FramesAt44100(const std::filesystem::path& path)
{
    // Made before the decoder, which reads from it, and so destroyed after it.
    audio::FileBytes bytes(path.u8string());
    audio::SongDecoder decoder(bytes, 44100, 2);
    std::int64_t frames = 0;
    std::vector<float> samples;
    // Each block holds both channels interleaved, so 1000 floats are 500 frames. An empty song
    // gives 0.
    while (decoder.Next(samples))
        frames += static_cast<std::int64_t>(samples.size() / 2);
    return frames;
}

// The fuzz seeds, a 25th of a second of a tagged song in each container and codec the
// converter reads, made by ffmpeg and kept with the source, so that the Windows build
// converts them all under Wine as well.
TEST(SongSeedsTest, EachBecomesATrackThatPlaysWithItsNames)
{
    testsupport::ScratchFolder scratch;
    int songs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(SONG_SEEDS_FOLDER))) {
        // A search backwards from position 0 can match only there, so this asks whether the name
        // starts with "found-".
        if (entry.path().filename().string().rfind("found-", 0) == 0)
            continue;  // what the fuzzer found: no song
        SCOPED_TRACE(entry.path().filename().string());
        ++songs;
        const Converted converted = ConvertToString(entry.path().u8string(), {TrackForm(), std::nullopt});
        ASSERT_TRUE(converted.conversion.complete) << converted.conversion.problem;
        EXPECT_EQ(converted.conversion.tags.title, "Copper Sky");
        EXPECT_EQ(converted.conversion.tags.artist, "Artist");
        const std::string copy = scratch.In("copy.mus");
        testsupport::WriteBytes(copy, converted.bytes);
        const audio::FileCheck check = audio::CheckFile(copy, NotAbandoned);
        ASSERT_EQ(check.verdict, audio::Verdict::Plays) << check.problem;
        EXPECT_EQ(check.format->sampleRate, 44100);
        EXPECT_EQ(check.format->mode, ChannelMode::JointStereo);
        // As long as the song decodes to, whatever its codec's blocks add to its 25th of a second.
        EXPECT_NEAR(static_cast<double>(check.decoded->samples), static_cast<double>(FramesAt44100(entry.path())),
                    FrameSamples);
    }
    // Without this, an empty folder would pass with nothing converted. Songs may be added to the
    // seeds, but taking some away can fail here.
    EXPECT_GE(songs, 14);
}

class ConversionFormTest : public ::testing::Test {
protected:
    // A FLAC song at 48 kHz, stereo.
    std::string Song(double amplitude = 0.3)
    {
        // The amplitude is part of the name, as in song-0.300000.flac, so songs of different
        // loudness made in one test do not share a file.
        return audio::testing::FfmpegSong(folder_.Path(), "song-" + std::to_string(amplitude) + ".flac",
                                          StereoTone(amplitude), "-c:a flac");
    }
    audio::FileCheck CheckCopy(const std::string& bytes)
    {
        // Every call writes over the same copy, so a test checks one conversion before it makes
        // the next.
        const std::string copy = folder_.Path() + "/copy.mus";
        testsupport::WriteBytes(copy, bytes);
        return audio::CheckFile(copy, NotAbandoned);
    }

    testsupport::ScratchFolder folder_;
};

// The copy takes whatever form the original has, at its bit rate or the next above.
TEST_F(ConversionFormTest, FollowsTheOriginalsVersionRateChannelsAndBitRate)
{
    const std::string song = Song();
    if (song.empty())
        GTEST_SKIP() << "Debian's ffmpeg command is not installed to make the song";
    struct Form {
        MpegVersion version;
        int rate;
        ChannelMode mode;
        int kbps;
        // What the encoder must use: the bit rate asked for if the version has it, else the next
        // above. 150 becomes 160 in MPEG-1; 200 is beyond MPEG-2's highest for Layer III and
        // becomes 160; 0, no rate given, becomes 64 for the mono form here.
        int expectedKbps;
    };
    for (const Form& form : {Form{MpegVersion::Mpeg1, 48000, ChannelMode::Stereo, 150, 160},
                             Form{MpegVersion::Mpeg1, 32000, ChannelMode::Mono, 320, 320},
                             Form{MpegVersion::Mpeg2, 22050, ChannelMode::Mono, 64, 64},
                             Form{MpegVersion::Mpeg2, 24000, ChannelMode::JointStereo, 200, 160},
                             Form{MpegVersion::Mpeg25, 11025, ChannelMode::Mono, 0, 64},
                             Form{MpegVersion::Mpeg25, 12000, ChannelMode::Stereo, 40, 40}}) {
        SCOPED_TRACE(form.rate);
        StreamFormat target;
        target.version = form.version;
        target.sampleRate = form.rate;
        target.mode = form.mode;
        // The channel count has to agree with the mode, so it is derived from it rather than
        // listed.
        target.channels = form.mode == ChannelMode::Mono ? 1 : 2;
        target.kbps = form.kbps;
        // The choice of bit rate is checked by itself first and then again in the finished file,
        // so a failure tells whether the choice or the encoding went wrong.
        EXPECT_EQ(audio::ConvertedKbps(target), form.expectedKbps);
        const Converted converted = ConvertToString(song, {target, std::nullopt});
        ASSERT_TRUE(converted.conversion.complete) << converted.conversion.problem;
        const audio::FileCheck check = CheckCopy(converted.bytes);
        ASSERT_EQ(check.verdict, audio::Verdict::Plays) << check.problem;
        EXPECT_EQ(check.format->version, form.version);
        EXPECT_EQ(check.format->sampleRate, form.rate);
        EXPECT_EQ(check.format->mode, form.mode);
        EXPECT_EQ(check.format->kbps, form.expectedKbps);
        // A Layer III frame of MPEG-2 and 2.5 has 576 samples, so for those forms the margin is
        // two frames: at 11025 Hz, 44100 samples give or take 1152.
        EXPECT_NEAR(static_cast<double>(check.decoded->samples), SongSeconds * form.rate, FrameSamples);
    }
}

// Matched, the copy is as loud as the original within half a unit, quieter songs
// brought up and louder ones down, and its true peak stays below -1 dBTP even where
// that leaves it quieter than asked.
TEST_F(ConversionFormTest, MatchesTheLoudnessAskedForBelowTheCeiling)
{
    // Makes a song just to learn whether ffmpeg is there; the songs converted below have
    // amplitudes of their own.
    if (Song().empty())
        GTEST_SKIP() << "Debian's ffmpeg command is not installed to make the song";
    struct Match {
        double amplitude;
        double targetLufs;
        bool reachable;
    };
    for (const Match& match :
         {Match{0.02, -16, true}, Match{0.5, -20, true}, Match{0.3, -9, true}, Match{0.9, -4, false}}) {
        SCOPED_TRACE(match.targetLufs);
        const Converted converted = ConvertToString(Song(match.amplitude), {TrackForm(), match.targetLufs});
        ASSERT_TRUE(converted.conversion.complete) << converted.conversion.problem;
        const audio::FileCheck check = CheckCopy(converted.bytes);
        ASSERT_TRUE(check.loudness);
        // Half a unit either way passes, so a target of -16 accepts -16.5 to -15.5. The braces can
        // be left out only while each branch is a single statement.
        if (match.reachable)
            EXPECT_NEAR(check.loudness->integratedLufs, match.targetLufs, 0.5);
        else
            EXPECT_LT(check.loudness->integratedLufs, match.targetLufs);
        // Stands outside the choice above, so the ceiling holds for all the targets, those that
        // are reached as well.
        EXPECT_LE(check.loudness->truePeakDbtp, -1.0);
    }
}

// What cannot be converted says why and writes no whole file; a conversion called off
// stops.
TEST_F(ConversionFormTest, ThatCannotFinishSaysWhy)
{
    const std::string text = folder_.Path() + "/notes.txt";
    testsupport::WriteBytes(text, std::string(5000, 'x'));
    const Converted fromText = ConvertToString(text, {TrackForm(), std::nullopt});
    EXPECT_FALSE(fromText.conversion.complete);
    // Only that there is a reason is checked here, while the absent file and the conversion called
    // off must give their exact words.
    EXPECT_FALSE(fromText.conversion.problem.empty());

    const Converted fromNothing = ConvertToString(folder_.Path() + "/missing.flac", {TrackForm(), std::nullopt});
    EXPECT_FALSE(fromNothing.conversion.complete);
    EXPECT_EQ(fromNothing.conversion.problem, "file not found");

    // Made only now, so that the two cases above, which need no ffmpeg, run everywhere.
    const std::string song = Song();
    if (song.empty())
        GTEST_SKIP() << "Debian's ffmpeg command is not installed to make the song";
    // Set before the conversion starts, so the outcome does not hang on timing. It is a named
    // variable because ConvertSong gets it by reference.
    const std::atomic<bool> abandon{true};
    // Tried without and with a loudness to match, as both kinds of conversion must heed the flag
    // and give the same words.
    for (const std::optional<double> loudness : {std::optional<double>(), std::optional<double>(-14)}) {
        const Converted calledOff = ConvertToString(song, {TrackForm(), loudness}, nullptr, abandon);
        EXPECT_FALSE(calledOff.conversion.complete);
        EXPECT_EQ(calledOff.conversion.problem, "the conversion was called off");
    }
}

}  // namespace
