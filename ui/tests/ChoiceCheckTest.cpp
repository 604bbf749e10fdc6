// What the switch window makes of a chosen file before it is copied: the verdict it
// shows, the question Insert asks about a file the game will not play, and the copy
// whose loudness is moved to the original's.

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "audio/check/FileCheck.h"
#include "audio/gain/LosslessGain.h"
#include "audio/testing/SoundFiles.h"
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
using widgets::testing::ConfirmFileName;
using widgets::testing::PressEscape;
using widgets::testing::PressOk;
using widgets::testing::WithModal;
using widgets::testing::WithoutModal;

constexpr char WillNotPlay[] = "THE GAME WILL NOT PLAY THIS FILE !!";

std::string Tune(double seconds, const demo::Mp3Settings& settings = {}, int rate = 44100, int channels = 2)
{
    return audio::testing::TuneMp3(seconds, settings, rate, channels);
}

demo::Mp3Settings Settings(demo::BitRateMode mode, int kbps, bool infoFrame = true)
{
    demo::Mp3Settings settings;
    settings.mode = mode;
    settings.kbps = kbps;
    settings.infoFrame = infoFrame;
    return settings;
}

class ChoiceFixture : public TrackListFixture {
protected:
    void SetUp() override
    {
        TrackListFixture::SetUp();
        WriteBytes(MusicFile("tovi.mus"), Tune(6) + audio::testing::Id3v1TagBytes("Tovi", "Band"));
        ConfirmGameFolder(gameFolder);
        ClickTrack("tovi.mus");
    }

    // Opens the switch window and hands it to act, which must close it.
    static void InSwitchWindow(const std::function<void()>& act)
    {
        WithModal([] { Click(Main()->switchButton); }, [&](QWidget*) { act(); });
    }

    static void Choose(const std::string& path)
    {
        WithModal([] { Click(Switcher()->openButton); }, ConfirmFileName(path));
    }

    // The verdict once both checks are in.
    static std::string Verdict()
    {
        WaitUntilTheChecksAreIn();
        return Switcher()->verdictLine->Text();
    }
};

struct ChoiceCase {
    const char* name;
    std::function<std::string(const std::string& folder)> bytes;
    const char* verdictStart;  // how the verdict line begins
    bool asks;                 // whether Insert asks before copying
    // The chosen file's title and artist lines; not looked at where null.
    const char* title = nullptr;
    const char* artist = nullptr;
};

const ChoiceCase Cases[] = {
    {"ConstantBitRateWithoutTags", [](auto&) { return Tune(4); }, "Plays", false, "Unknown", "Unknown"},
    {"Id3v2TagOnly", [](auto&) { return audio::testing::Id3v2Tag(4, "Zwei", "Band Two") + Tune(4); }, "Plays", false,
     "Zwei", "Band Two"},
    {"VariableWithoutXing", [](auto&) { return Tune(4, Settings(demo::BitRateMode::Variable, 128, false)); }, "Plays",
     false},
    {"Mpeg25At8kHz", [](auto&) { return Tune(4, Settings(demo::BitRateMode::Constant, 24), 8000, 1); }, "Plays", false},
    {"FreeFormat",
     [](auto&) {
         demo::Mp3Settings settings = Settings(demo::BitRateMode::Constant, 200);
         settings.freeFormat = true;
         return Tune(4, settings);
     },
     "Plays", false},
    {"LayerII", [](auto&) { return audio::testing::SilentLayerIIFrames(115); }, "Plays", false},
    {"Truncated",
     [](auto&) {
         const std::string whole = Tune(4, Settings(demo::BitRateMode::Variable, 128));
         return whole.substr(0, whole.size() / 2);
     },
     "Ends early: ", false},
    {"Id3v2AndId3v1Tags",
     [](auto&) {
         return audio::testing::Id3v2Tag(3, "Two", "Band Two") + Tune(4) +
                audio::testing::Id3v1TagBytes("One", "Band One");
     },
     "Plays", false, "One", "Band One"},
    {"WavRenamed", [](auto&) { return audio::testing::WavFile(demo::Tune(2, 44100, 2)); },
     "Not MPEG audio: looks like WAV", true},
    {"OggRenamed", [](const std::string& folder) { return audio::testing::SoxFile(folder, "made.ogg"); },
     "Not MPEG audio: looks like Ogg", true},
    {"FlacRenamed", [](const std::string& folder) { return audio::testing::SoxFile(folder, "made.flac"); },
     "Not MPEG audio: looks like FLAC", true},
    {"RandomBytes",
     [](auto&) {
         std::string bytes(30000, '\0');
         unsigned state = 12345;
         for (char& byte : bytes) {
             state = state * 1103515245u + 12345u;
             byte = static_cast<char>(state >> 24);
         }
         return bytes;
     },
     "Not MPEG audio", true},
    // Padded to more than an ID3v1 tag's length, so that the tag read finds no fault.
    {"Id3v2TagWithoutAudio",
     [](auto&) { return audio::testing::Id3v2Tag(3, "Title", "Artist", audio::testing::TextEncoding::Latin1, 2000); },
     "Not MPEG audio", true},
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChoiceCheckTable : public ChoiceFixture, public ::testing::WithParamInterface<ChoiceCase> {};

// The verdict is told before Insert; a file the game will not play is copied only
// when the user says so, and Cancel there copies nothing and leaves the window open.
TEST_P(ChoiceCheckTable, TellsTheVerdictAndAsksBeforeCopyingAFileThatWillNotPlay)
{
    const ChoiceCase& c = GetParam();
    const std::string bytes = c.bytes(ScratchFile(""));
    if (bytes.empty())
        GTEST_SKIP() << "sox cannot make this format here";
    const std::string chosen = ScratchFile("chosen.mp3");
    WriteBytes(chosen, bytes);
    const std::string track = MusicFile("tovi.mus");
    const std::string trackBytes = ReadBytes(track);

    InSwitchWindow([&] {
        Choose(chosen);
        const std::string verdict = Verdict();
        EXPECT_EQ(verdict.rfind(c.verdictStart, 0), 0u) << verdict;
        if (c.title != nullptr) {
            EXPECT_EQ(Switcher()->chosenTitle.value->Caption(), c.title);
            EXPECT_EQ(Switcher()->chosenArtist.value->Caption(), c.artist);
        }
        if (c.asks) {
            const auto asked = WithModal([] { Click(Switcher()->insertButton); }, PressEscape);
            EXPECT_EQ(asked.text.rfind(WillNotPlay, 0), 0u) << asked.text;
            EXPECT_NE(asked.text.find(chosen), std::string::npos) << asked.text;
            EXPECT_TRUE(HoldsBytes(track, trackBytes)) << "Cancel copied the file";
            ASSERT_TRUE(Switcher()->isVisible()) << "Cancel closed the window";
            WithModal([] { Click(Switcher()->insertButton); }, PressOk);
        } else {
            WithoutModal([] { Click(Switcher()->insertButton); });
        }
    });
    EXPECT_TRUE(HoldsBytes(track, bytes));
}

INSTANTIATE_TEST_SUITE_P(Files, ChoiceCheckTable, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

class MatchLoudnessTest : public ChoiceFixture {
protected:
    static audio::FileCheck Checked(const std::string& path)
    {
        const std::atomic<bool> notAbandoned{false};
        return audio::CheckFile(path, notAbandoned);
    }

    // Chooses the file, which the verdict calls quieter than the original, lets
    // `beforeInsert` act, and inserts it with Match loudness ticked.
    static void InsertMatched(const std::string& chosen, const std::function<void()>& beforeInsert = {})
    {
        InSwitchWindow([&] {
            Choose(chosen);
            const std::string verdict = Verdict();
            EXPECT_NE(verdict.find("dB quieter than the original"), std::string::npos) << verdict;
            if (beforeInsert)
                beforeInsert();
            Switcher()->matchLoudnessBox->setChecked(true);
            WithoutModal([] { Click(Switcher()->insertButton); });
        });
    }

    // The track plays now, as loud as the original to within half a gain step.
    void ExpectAsLoudAs(const audio::FileCheck& original) const
    {
        const audio::FileCheck inserted = Checked(MusicFile("tovi.mus"));
        ASSERT_EQ(inserted.verdict, audio::Verdict::Plays);
        ASSERT_TRUE(inserted.loudness);
        EXPECT_NEAR(inserted.loudness->integratedLufs, original.loudness->integratedLufs,
                    audio::DecibelsPerGainStep / 2 + 0.05);
    }
};

// A chosen file 6 dB quieter than the original goes in as loud as the original, to
// within half a gain step, frame for frame the same length; the chosen file itself
// stays as it was.
TEST_F(MatchLoudnessTest, TheCopyIsAsLoudAsTheOriginalAndTheChosenFileStaysAsItWas)
{
    const std::string chosen = ScratchFile("quiet.mp3");
    const std::string quiet = audio::ChangeGain(Tune(5), -4).bytes;
    WriteBytes(chosen, quiet);
    const audio::FileCheck original = Checked(MusicFile("tovi.mus"));
    ASSERT_TRUE(original.loudness);

    InsertMatched(chosen);

    EXPECT_TRUE(HoldsBytes(chosen, quiet));
    ExpectAsLoudAs(original);
    EXPECT_EQ(ReadBytes(MusicFile("tovi.mus")).size(), quiet.size());
    EXPECT_EQ(audio::testing::DecodedSamples(MusicFile("tovi.mus")).size(),
              audio::testing::DecodedSamples(chosen).size());
}

// Unticked, the box leaves the copy byte for byte the chosen file, as before.
TEST_F(MatchLoudnessTest, UntickedTheCopyIsTheChosenFileByteForByte)
{
    const std::string chosen = ScratchFile("quiet.mp3");
    const std::string quiet = audio::ChangeGain(Tune(5), -4).bytes;
    WriteBytes(chosen, quiet);
    InSwitchWindow([&] {
        Choose(chosen);
        Verdict();
        EXPECT_FALSE(Switcher()->matchLoudnessBox->isChecked());
        WithoutModal([] { Click(Switcher()->insertButton); });
    });
    EXPECT_TRUE(HoldsBytes(MusicFile("tovi.mus"), quiet));
}

// Insert copies what was checked: a chosen file that changed after its check, whether
// written over, replaced under its name or cut short, is checked again before Insert
// asks and copies, and the question tells what it holds now.
TEST_F(MatchLoudnessTest, AFileChangedAfterItsCheckIsCheckedAgainBeforeItIsCopied)
{
    const std::string track = MusicFile("tovi.mus");
    const std::string trackBytes = ReadBytes(track);
    const struct {
        const char* what;
        std::function<void(const std::string& chosen)> change;
    } cases[] = {
        {"text written over it", [](const std::string& chosen) { WriteBytes(chosen, "just some words\n"); }},
        {"another file renamed onto it",
         [this](const std::string& chosen) {
             const std::string other = ScratchFile("other.txt");
             WriteBytes(other, std::string(4000, 't'));
             std::filesystem::rename(other, chosen);
         }},
        {"cut to 0 bytes", [](const std::string& chosen) { std::filesystem::resize_file(chosen, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string chosen = ScratchFile("changing.mp3");
        WriteBytes(chosen, Tune(3));
        InSwitchWindow([&] {
            Choose(chosen);
            const std::string verdict = Verdict();
            EXPECT_EQ(verdict.rfind("Plays", 0), 0u) << verdict;
            c.change(chosen);
            const auto asked = WithModal([] { Click(Switcher()->insertButton); }, PressEscape);
            EXPECT_EQ(asked.text.rfind(WillNotPlay, 0), 0u) << asked.text;
            EXPECT_TRUE(HoldsBytes(track, trackBytes)) << "Cancel copied the file";
            EXPECT_TRUE(Switcher()->isVisible());
            Switcher()->close();
        });
    }
}

// A louder file put under the chosen name after the check gets the gain of what it
// is, not of the quieter file that was checked, which would have made it clip.
TEST_F(MatchLoudnessTest, AReplacementLouderThanTheFileCheckedGetsAGainThatFitsIt)
{
    const std::string chosen = ScratchFile("chosen.mp3");
    WriteBytes(chosen, audio::ChangeGain(Tune(5), -4).bytes);
    const std::string louder = audio::ChangeGain(Tune(5), 2).bytes;
    const audio::FileCheck original = Checked(MusicFile("tovi.mus"));
    ASSERT_TRUE(original.loudness);

    InsertMatched(chosen, [&] {
        const std::string replacement = ScratchFile("replacement.mp3");
        WriteBytes(replacement, louder);
        std::filesystem::rename(replacement, chosen);
    });

    ExpectAsLoudAs(original);
    EXPECT_EQ(ReadBytes(MusicFile("tovi.mus")).size(), louder.size());
}

}  // namespace
