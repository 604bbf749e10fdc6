// Songs the game will not play, and MP3s of another form, put in as tracks in the
// original's form through the real switch window: the Convert answer, the tick box,
// what the verdict line says Insert will do, and what lands in the track.

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "audio/check/FileCheck.h"
#include "audio/testing/SoundFiles.h"
#include "core/Id3v1Tag.h"
#include "testsupport/FileBytes.h"
#include "ui/MainWindow.h"
#include "ui/SwitchWindow.h"
#include "ui/tests/TrackListFixture.h"
#include "widgets/testing/FileDialog.h"
#include "widgets/testing/Modal.h"

namespace {

using testsupport::HoldsBytes;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using widgets::testing::ButtonCaptions;
using widgets::testing::ConfirmFileName;
using widgets::testing::PressEnter;
using widgets::testing::WithModal;
using widgets::testing::WithoutModal;

constexpr char WillNotPlay[] = "THE GAME WILL NOT PLAY THIS FILE !!";
constexpr char ConvertedLikeTheOriginal[] =
    "will be converted to MPEG-1 Layer III, 44.1 kHz, joint stereo, like the original";
constexpr double SongSeconds = 4;
constexpr double FrameSamples = 1152;

audio::FileCheck Checked(const std::string& path)
{
    const std::atomic<bool> notAbandoned{false};
    return audio::CheckFile(path, notAbandoned);
}

std::string StereoTone(double amplitude = 0.3, int rate = 48000)
{
    const std::string a = std::to_string(amplitude);
    return a + "*sin(2*PI*440*t)|" + a + "*sin(2*PI*554*t):c=stereo:s=" + std::to_string(rate) + ":d=4";
}

class ConversionFixture : public TrackListFixture {
protected:
    void SetUp() override
    {
        TrackListFixture::SetUp();
        WriteBytes(MusicFile("tovi.mus"), audio::testing::TuneMp3(6) + audio::testing::Id3v1TagBytes("Tovi", "Band"));
        original_ = Checked(MusicFile("tovi.mus"));
        ConfirmGameFolder(gameFolder);
    }

    // Opens the switch window on the track, chooses the file, waits for both checks and hands the
    // window to act, which must close it.
    static void WithChosen(const std::string& path, const std::function<void()>& act)
    {
        ClickTrack("tovi.mus");
        WithModal([] { Click(Main()->switchButton); },
                  [&](QWidget*) {
                      WithModal([] { Click(Switcher()->openButton); }, ConfirmFileName(path));
                      ASSERT_TRUE(WaitUntilTheChecksAreIn());
                      act();
                  });
    }

    // A song ffmpeg makes in the scratch folder; empty where it cannot.
    std::string Song(const std::string& name, const std::string& tone, const std::string& output) const
    {
        return audio::testing::FfmpegSong(ScratchFile(""), name, tone, output);
    }

    // The track now plays, in the original's form and the song's length.
    void ExpectATrackInTheOriginalsForm(double seconds) const
    {
        const audio::FileCheck track = Checked(MusicFile("tovi.mus"));
        ASSERT_EQ(track.verdict, audio::Verdict::Plays) << track.problem;
        ASSERT_TRUE(track.format && original_.format && track.decoded);
        EXPECT_EQ(track.format->version, original_.format->version);
        EXPECT_EQ(track.format->layer, 3);
        EXPECT_EQ(track.format->sampleRate, original_.format->sampleRate);
        EXPECT_EQ(track.format->channels, original_.format->channels);
        EXPECT_EQ(track.format->mode, original_.format->mode);
        EXPECT_GE(track.format->kbps, original_.format->kbps);
        EXPECT_NEAR(static_cast<double>(track.decoded->samples), seconds * 44100, FrameSamples);
    }

    // The track's ID3v1 tag as the tool's tag lines show it.
    std::pair<std::string, std::string> TagLines() const
    {
        core::Id3v1Tag tag;
        core::ReadId3v1Tag(MusicFile("tovi.mus"), tag);
        return {core::TagFieldCaption(tag.title), core::TagFieldCaption(tag.artist)};
    }

    audio::FileCheck original_;
};

struct SongCase {
    const char* name;
    const char* file;
    std::string tone;
    std::string output;
    const char* title;  // as the tag lines show them
    const char* artist;
};

void PrintTo(const SongCase& song, std::ostream* out)
{
    *out << song.name;
}

const std::string Tags = " -metadata title='Night Drive' -metadata artist='The Band'";
const std::string Surround =
    "0.2*sin(2*PI*440*t)|0.2*sin(2*PI*554*t)|0.2*sin(2*PI*330*t)|0.1*sin(2*PI*60*t)|"
    "0.2*sin(2*PI*660*t)|0.2*sin(2*PI*880*t):c=5.1:s=48000:d=4";

class ConvertedSongs : public ConversionFixture, public ::testing::WithParamInterface<SongCase> {};

// A song the game will not play: the verdict says Insert converts it, the question
// offers Convert as its default, and Enter puts the song in as a track the check
// calls Plays, in the original's form, as long as the song, with its own names.
TEST_P(ConvertedSongs, GoInAsTracksInTheOriginalsFormWithTheirNames)
{
    const SongCase& c = GetParam();
    const std::string song = Song(c.file, c.tone, c.output);
    if (song.empty())
        GTEST_SKIP() << "Debian's ffmpeg command is not installed to make the song";
    std::vector<std::string> answers;
    WithChosen(song, [&] {
        const std::string verdict = Switcher()->verdictLine->Text();
        EXPECT_NE(verdict.find(ConvertedLikeTheOriginal), std::string::npos) << verdict;
        const auto asked = WithModal([] { Click(Switcher()->insertButton); },
                                     [&](QWidget* box) {
                                         answers = ButtonCaptions(box);
                                         PressEnter(box);
                                     });
        EXPECT_EQ(asked.text.rfind(WillNotPlay, 0), 0u) << asked.text;
        EXPECT_NE(asked.text.find(ConvertedLikeTheOriginal), std::string::npos) << asked.text;
    });
    EXPECT_NE(std::find(answers.begin(), answers.end(), "Convert"), answers.end());
    ExpectATrackInTheOriginalsForm(SongSeconds);
    EXPECT_EQ(TagLines(), std::make_pair(std::string(c.title), std::string(c.artist)));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ConvertedSongs,
    ::testing::Values(
        SongCase{"Flac16", "song.flac", StereoTone(0.3, 44100), "-c:a flac -sample_fmt s16" + Tags, "Night Drive",
                 "The Band"},
        SongCase{"Flac24", "song.flac", StereoTone(), "-c:a flac -sample_fmt s32 -bits_per_raw_sample 24" + Tags,
                 "Night Drive", "The Band"},
        SongCase{"OggVorbis", "song.ogg", StereoTone(), "-c:a libvorbis" + Tags, "Night Drive", "The Band"},
        SongCase{"Opus", "song.opus", StereoTone(), "-c:a libopus" + Tags, "Night Drive", "The Band"},
        SongCase{"AacInM4a", "song.m4a", StereoTone(), "-c:a aac" + Tags, "Night Drive", "The Band"},
        SongCase{"AlacInM4a", "song.m4a", StereoTone(), "-c:a alac" + Tags, "Night Drive", "The Band"},
        SongCase{"WavFloat96k", "song.wav", StereoTone(0.3, 96000), "-c:a pcm_f32le" + Tags, "Night Drive", "The Band"},
        SongCase{"Mono22k", "song.wav", "0.3*sin(2*PI*440*t):c=mono:s=22050:d=4", "-c:a pcm_s16le" + Tags,
                 "Night Drive", "The Band"},
        SongCase{"Surround51", "song.flac", Surround, "-c:a flac" + Tags, "Night Drive", "The Band"},
        SongCase{"NoTags", "song.flac", StereoTone(), "-c:a flac", "Unknown", "Unknown"},
        SongCase{"NonLatinTags", "song.ogg", StereoTone(),
                 "-c:a libvorbis -metadata title='Ночь in Café' -metadata artist='Ωμέγα'", "???? in Café", "?????"}),
    [](const ::testing::TestParamInfo<SongCase>& info) { return std::string(info.param.name); });

class ConversionTest : public ConversionFixture {};

// Matched, a quiet song goes in as loud as the original to within half a unit, its
// true peak below -1 dBTP.
TEST_F(ConversionTest, AMatchedSongIsAsLoudAsTheOriginal)
{
    const std::string song = Song("quiet.flac", StereoTone(0.02), "-c:a flac");
    if (song.empty())
        GTEST_SKIP() << "Debian's ffmpeg command is not installed to make the song";
    ASSERT_TRUE(original_.loudness);
    WithChosen(song, [&] {
        Switcher()->matchLoudnessBox->setChecked(true);
        WithModal([] { Click(Switcher()->insertButton); }, PressEnter);
    });
    ExpectATrackInTheOriginalsForm(SongSeconds);
    const audio::FileCheck track = Checked(MusicFile("tovi.mus"));
    ASSERT_TRUE(track.loudness);
    EXPECT_NEAR(track.loudness->integratedLufs, original_.loudness->integratedLufs, 0.5);
    EXPECT_LE(track.loudness->truePeakDbtp, -1.0);
}

// An MP3 the game plays in another form than the original's is copied as it is
// unless the tick box, shown for it alone and off at each opening, asks for the
// conversion; then the verdict says so and Insert converts without asking.
TEST_F(ConversionTest, AnMp3OfAnotherFormIsConvertedOnlyWhenTheBoxIsTicked)
{
    const std::string other = ScratchFile("other.mp3");
    const std::string otherBytes = audio::testing::TuneMp3(SongSeconds, {}, 48000);
    WriteBytes(other, otherBytes);
    const std::string same = ScratchFile("same.mp3");
    WriteBytes(same, audio::testing::TuneMp3(SongSeconds));

    WithChosen(same, [&] {
        EXPECT_FALSE(Switcher()->convertBox->isVisible()) << "offered for an MP3 of the original's form";
        Switcher()->close();
    });
    WithChosen(other, [&] {
        ASSERT_TRUE(Switcher()->convertBox->isVisible());
        EXPECT_FALSE(Switcher()->convertBox->isChecked());
        EXPECT_EQ(Switcher()->verdictLine->Text().find("converted"), std::string::npos);
        Click(Switcher()->convertBox);
        const std::string verdict = Switcher()->verdictLine->Text();
        EXPECT_EQ(verdict.rfind("Plays \u00B7 ", 0), 0u) << verdict;
        EXPECT_NE(verdict.find(ConvertedLikeTheOriginal), std::string::npos) << verdict;
        WithoutModal([] { Click(Switcher()->insertButton); });
    });
    ExpectATrackInTheOriginalsForm(SongSeconds);

    WithChosen(other, [&] {
        EXPECT_FALSE(Switcher()->convertBox->isChecked()) << "the tick stayed from the last opening";
        WithoutModal([] { Click(Switcher()->insertButton); });
    });
    EXPECT_TRUE(HoldsBytes(MusicFile("tovi.mus"), otherBytes));
}

// OK still copies the file as it is, and a file the converter cannot read either is
// asked about without a Convert answer.
TEST_F(ConversionTest, OkCopiesAsItIsAndWhatNothingReadsIsNotOfferedForConversion)
{
    const std::string wav = ScratchFile("song.wav");
    const std::string wavBytes = audio::testing::WavFile(demo::Tune(2, 44100, 2));
    WriteBytes(wav, wavBytes);
    WithChosen(wav, [&] { WithModal([] { Click(Switcher()->insertButton); }, widgets::testing::PressOk); });
    EXPECT_TRUE(HoldsBytes(MusicFile("tovi.mus"), wavBytes));

    const std::string text = ScratchFile("notes.mp3");
    WriteBytes(text, std::string(3000, 'n'));
    std::vector<std::string> answers;
    WithChosen(text, [&] {
        EXPECT_EQ(Switcher()->verdictLine->Text().find("converted"), std::string::npos);
        WithModal([] { Click(Switcher()->insertButton); },
                  [&](QWidget* box) {
                      answers = ButtonCaptions(box);
                      widgets::testing::PressEscape(box);
                  });
        Switcher()->close();
    });
    EXPECT_EQ(std::find(answers.begin(), answers.end(), "Convert"), answers.end());
    EXPECT_TRUE(HoldsBytes(MusicFile("tovi.mus"), wavBytes));
}

// In German the line says the same.
TEST_F(ConversionTest, TheVerdictTellsTheConversionInGerman)
{
    const std::string wav = ScratchFile("song.wav");
    WriteBytes(wav, audio::testing::WavFile(demo::Tune(2, 44100, 2)));
    Main()->OnGermanChosen();
    WithChosen(wav, [&] {
        const std::string verdict = Switcher()->verdictLine->Text();
        EXPECT_NE(verdict.find("wird in MPEG-1 Layer III, 44,1 kHz, Joint Stereo umgewandelt, wie das Original"),
                  std::string::npos)
            << verdict;
        EXPECT_EQ(Switcher()->convertBox->Caption(), "Umwandeln");
        Switcher()->close();
    });
}

}  // namespace
