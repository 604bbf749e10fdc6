// Listening in both windows: the right file from its start, the clock on the button,
// one file at a time, and the sound stopped before every piece of file work, when the
// selection changes and when a window closes; no sound, or a sound server that does not
// answer, told in the window.

#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/testing/FrozenServer.h"
#include "audio/testing/RecordingOutput.h"
#include "audio/testing/SoundFiles.h"
#include "core/TrackCatalogue.h"
#include "testsupport/FileBytes.h"
#include "testsupport/HeldOpen.h"
#include "testsupport/PulseServer.h"
#include "ui/MainWindow.h"
#include "ui/StartUp.h"
#include "ui/SwitchWindow.h"
#include "ui/tests/TrackListFixture.h"
#include "widgets/testing/FileDialog.h"
#include "widgets/testing/Modal.h"

namespace {

using namespace std::chrono_literals;
using audio::testing::FrozenServer;
using audio::testing::HeldCall;
using testsupport::HeldOpen;
using testsupport::WriteBytes;
using widgets::testing::ConfirmFileName;
using widgets::testing::WithModal;
using widgets::testing::WithoutModal;

constexpr int Rate = 44100;

// A track of a few seconds of the little tune, ending in its ID3v1 tag as the game's do.
void WriteTune(const std::string& path, double seconds, const std::string& title)
{
    WriteBytes(path, audio::testing::TuneMp3(seconds) + audio::testing::Id3v1TagBytes(title, "Band"));
}

class ListeningTest : public TrackListFixture {
protected:
    void SetUp() override
    {
        TrackListFixture::SetUp();
        WriteTune(MusicFile("tovi.mus"), 8, "Tovi");
        WriteTune(MusicFile("ezzo.mus"), 8, "Ezzo");
        ConfirmGameFolder(gameFolder);
    }

    // Waits until playback number `playback` of the recording output has sounded a
    // little, so that it plays for sure.
    void WaitUntilSounding(std::size_t playback)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while ((sound == nullptr || sound->Recordings().size() <= playback ||
                sound->Recordings()[playback].samples.size() < 2 * 2205) &&
               std::chrono::steady_clock::now() < deadline)
            QTest::qWait(20);
        ASSERT_NE(sound, nullptr);
        ASSERT_GT(sound->Recordings().size(), playback) << "nothing was played";
        // The window's clock follows ten times a second.
        QTest::qWait(250);
    }

    // The samples played in playback number `playback` are the file's own, from its start.
    void ExpectPlayedFromItsStart(std::size_t playback, const std::string& path) const
    {
        const std::vector<std::int16_t> played = sound->Recordings()[playback].samples;
        const std::vector<std::int16_t> file = audio::testing::DecodedSamples(path);
        ASSERT_FALSE(played.empty());
        ASSERT_LE(played.size(), file.size());
        EXPECT_TRUE(std::equal(played.begin(), played.end(), file.begin())) << path << " did not play from its start";
    }

    bool Stopped(std::size_t playback) const { return sound->Recordings().at(playback).stopped; }

    // Waits until the window tells a problem in place of the file that plays.
    static std::string ToldProblem()
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        const auto playingOrNothing = [] {
            const std::string line = Main()->playLine->Text();
            return line.empty() || line.rfind("\u266A", 0) == 0;
        };
        while (playingOrNothing() && std::chrono::steady_clock::now() < deadline)
            QTest::qWait(20);
        return playingOrNothing() ? std::string{} : Main()->playLine->Text();
    }
};

TEST_F(ListeningTest, PlayTrackPlaysTheSelectedTrackFromItsStartAndAPressMoreStopsIt)
{
    EXPECT_FALSE(Main()->playTrackButton->isEnabled()) << "nothing is selected to play";
    EXPECT_EQ(sound, nullptr) << "no sound is opened before the first play";
    ClickTrack("tovi.mus");
    ASSERT_TRUE(Main()->playTrackButton->isEnabled());
    WithoutModal([] { Click(Main()->playTrackButton); });
    WaitUntilSounding(0);

    EXPECT_EQ(sound->Recordings()[0].format.sampleRate, Rate);
    ExpectPlayedFromItsStart(0, MusicFile("tovi.mus"));
    EXPECT_EQ(Main()->playLine->Text(), "\u266A tovi.mus");
    const std::string clock = Main()->playTrackButton->Caption();
    EXPECT_EQ(clock.rfind("\u25A0 0:0", 0), 0u) << clock;
    EXPECT_NE(clock.find(" / 0:08"), std::string::npos) << clock;

    WithoutModal([] { Click(Main()->playTrackButton); });
    EXPECT_TRUE(Stopped(0));
    EXPECT_FALSE(HeldOpen(MusicFile("tovi.mus")));
    EXPECT_EQ(Main()->playTrackButton->Caption(), "Play track");
    EXPECT_EQ(Main()->playLine->Text(), "");
}

TEST_F(ListeningTest, PlayOriginalIsOfferedWhereABackupCopyIsAndPlaysIt)
{
    ClickTrack("tovi.mus");
    EXPECT_FALSE(Main()->playOriginalButton->isEnabled());
    WithModal([] { Click(Main()->backupButton); });
    EXPECT_TRUE(Main()->playOriginalButton->isEnabled());

    // The track switched since: the original is the backup copy, not the track.
    WriteTune(MusicFile("tovi.mus"), 3, "Switched");
    WithoutModal([] { Click(Main()->playOriginalButton); });
    WaitUntilSounding(0);
    ExpectPlayedFromItsStart(0, MusicFile("tovi.bak"));
    EXPECT_EQ(Main()->playLine->Text(), "\u266A tovi.bak");

    // Playing the track stops the original first.
    WithoutModal([] { Click(Main()->playTrackButton); });
    WaitUntilSounding(1);
    EXPECT_TRUE(Stopped(0));
    ExpectPlayedFromItsStart(1, MusicFile("tovi.mus"));
    EXPECT_EQ(Main()->playOriginalButton->Caption(), "Play original");
}

// The sound stops, and the file is let go, before BackUp and Restore copy a single
// byte; the message they show finds nothing playing and nothing open.
TEST_F(ListeningTest, BackUpAndRestoreStopTheSoundBeforeTheyTouchAFile)
{
    ClickTrack("tovi.mus");
    for (widgets::Button* const button : {Main()->backupButton, Main()->restoreButton}) {
        const std::size_t playback = sound == nullptr ? 0 : sound->Recordings().size();
        WithoutModal([] { Click(Main()->playTrackButton); });
        WaitUntilSounding(playback);
        bool stoppedFirst = false;
        WithModal([button] { Click(button); },
                  [&](QWidget* box) {
                      stoppedFirst = Stopped(playback) && !HeldOpen(MusicFile("tovi.mus"));
                      box->close();
                  });
        EXPECT_TRUE(stoppedFirst) << button->accessibleName().toStdString();
        EXPECT_EQ(Main()->playTrackButton->Caption(), "Play track");
    }
}

TEST_F(ListeningTest, AnotherSelectionStopsTheSound)
{
    ClickTrack("tovi.mus");
    WithoutModal([] { Click(Main()->playTrackButton); });
    WaitUntilSounding(0);
    ClickTrack("ezzo.mus");
    EXPECT_TRUE(Stopped(0));
    EXPECT_EQ(Main()->playTrackButton->Caption(), "Play track");
    EXPECT_EQ(Main()->playLine->Text(), "");
}

// Hands everything on to an output the test keeps, so that what was played can be
// looked at after the program, and the player that owns its output, have gone.
class HandedOnOutput final : public audio::SoundOutput {
public:
    explicit HandedOnOutput(audio::SoundOutput& to) : to_(to) {}
    audio::OutputResult Start(const audio::PcmFormat& format) override { return to_.Start(format); }
    audio::OutputResult Write(std::int16_t* samples, std::size_t frames) override { return to_.Write(samples, frames); }
    void Drain() override { to_.Drain(); }
    void Stop() override { to_.Stop(); }

private:
    audio::SoundOutput& to_;
};

TEST_F(ListeningTest, TheEndOfTheRunStopsTheSound)
{
    audio::testing::RecordingOutput kept(true);
    RestartWith([&kept] { return std::make_unique<HandedOnOutput>(kept); });
    ConfirmGameFolder(gameFolder);
    ClickTrack("tovi.mus");
    WithoutModal([] { Click(Main()->playTrackButton); });
    ASSERT_TRUE(kept.WaitForFrames(0, 2205, 10s)) << "nothing was played";
    mainWindow.reset();
    EXPECT_TRUE(kept.Recordings().at(0).stopped);
    EXPECT_FALSE(HeldOpen(MusicFile("tovi.mus")));
}

// The switch window plays through the same player: the track and the chosen file,
// one at a time, and nothing once it is closed or the insert begins.
TEST_F(ListeningTest, SwitchWindowPlaysTheTrackAndTheChosenFileAndStopsOnInsertAndOnClose)
{
    const std::string chosen = ScratchFile("chosen.mp3");
    WriteTune(chosen, 6, "Chosen");
    ClickTrack("tovi.mus");
    WithoutModal([] { Click(Main()->playTrackButton); });
    WaitUntilSounding(0);

    WithModal([] { Click(Main()->switchButton); },
              [&](QWidget*) {
                  EXPECT_TRUE(Stopped(0)) << "the main window's sound goes on behind the switch window";
                  WithModal([] { Click(Switcher()->openButton); }, ConfirmFileName(chosen));
                  WithoutModal([] { Click(Switcher()->playChosenButton); });
                  WaitUntilSounding(1);
                  ExpectPlayedFromItsStart(1, chosen);
                  EXPECT_EQ(Switcher()->playChosenButton->Caption().rfind("\u25A0 ", 0), 0u);

                  WithoutModal([] { Click(Switcher()->playTrackButton); });
                  WaitUntilSounding(2);
                  EXPECT_TRUE(Stopped(1));
                  ExpectPlayedFromItsStart(2, MusicFile("tovi.mus"));
                  Switcher()->close();
              });
    EXPECT_TRUE(Stopped(2)) << "closing the window stops its sound";
    EXPECT_FALSE(HeldOpen(MusicFile("tovi.mus")));

    WithModal([] { Click(Main()->switchButton); },
              [&](QWidget*) {
                  WithoutModal([] { Click(Switcher()->playTrackButton); });
                  WaitUntilSounding(3);
                  // The dialog, cancelled, takes the file chosen before once more.
                  WithModal([] { Click(Switcher()->openButton); }, widgets::testing::PressEscape);
                  WithoutModal([] { Click(Switcher()->insertButton); });
              });
    EXPECT_TRUE(Stopped(3));
    EXPECT_TRUE(testsupport::HoldsBytes(MusicFile("tovi.mus"), testsupport::ReadBytes(chosen)));
}

TEST_F(ListeningTest, PlayControlsComeAfterEveryOtherControlInTheKeyboardOrder)
{
    ClickTrack("tovi.mus");
    WithModal([] { Click(Main()->backupButton); });
    QWidget* next = Main()->switchButton->nextInFocusChain();
    while ((next->focusPolicy() & Qt::TabFocus) == 0)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, Main()->playTrackButton);
    next = Main()->playTrackButton->nextInFocusChain();
    while ((next->focusPolicy() & Qt::TabFocus) == 0)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, Main()->playOriginalButton);
    // Space presses the focused button, as a click does.
    WithoutModal([] { QTest::keyClick(Main()->playOriginalButton, Qt::Key_Space); });
    WaitUntilSounding(0);
    ExpectPlayedFromItsStart(0, MusicFile("tovi.bak"));
}

TEST_F(ListeningTest, PlayCaptionsFollowTheLanguage)
{
    Choose(Main()->germanItem);
    EXPECT_EQ(Main()->playTrackButton->Caption(), "Track anh\u00F6ren");
    EXPECT_EQ(Main()->playOriginalButton->Caption(), "Original anh\u00F6ren");
    EXPECT_EQ(Switcher()->playTrackButton->Caption(), "Track anh\u00F6ren");
    EXPECT_EQ(Switcher()->playChosenButton->Caption(), "MP3 anh\u00F6ren");
    EXPECT_EQ(Switcher()->matchLoudnessBox->Caption(), "Pegel angleichen");
    Choose(Main()->englishItem);
    EXPECT_EQ(Main()->playTrackButton->Caption(), "Play track");
    EXPECT_EQ(Switcher()->playChosenButton->Caption(), "Play MP3");
}

// An output that finds no device, as on a machine without sound.
class NoSoundOutput final : public audio::SoundOutput {
public:
    audio::OutputResult Start(const audio::PcmFormat&) override
    {
        return audio::OutputResult::Failure("no sound device or server to play through");
    }
    audio::OutputResult Write(std::int16_t*, std::size_t) override { return {}; }
    void Drain() override {}
    void Stop() override {}
};

class WithoutSoundTest : public ListeningTest {
protected:
    void SetUp() override
    {
        ListeningTest::SetUp();
        // The same game, now on a machine that cannot play.
        RestartWith([] { return std::make_unique<NoSoundOutput>(); });
        ConfirmGameFolder(gameFolder);
    }
};

TEST_F(WithoutSoundTest, NoDeviceIsToldInTheWindowAndEverythingElseWorks)
{
    ClickTrack("tovi.mus");
    WithoutModal([] { Click(Main()->playTrackButton); });
    const std::string told = ToldProblem();
    EXPECT_NE(told.find("sound"), std::string::npos) << told;
    EXPECT_EQ(Main()->playTrackButton->Caption(), "Play track");

    const auto seen = WithModal([] { Click(Main()->backupButton); });
    EXPECT_EQ(seen.text, "BACKUP COMPLETE");
}

// In the switch window the play's failure is told beside the verdict, which stays.
TEST_F(WithoutSoundTest, AFailedPlayInTheSwitchWindowLeavesTheVerdictInItsLine)
{
    const std::string chosen = ScratchFile("chosen.mp3");
    WriteBytes(chosen, audio::testing::TuneMp3(2));
    ClickTrack("tovi.mus");
    WithModal([] { Click(Main()->switchButton); },
              [&](QWidget*) {
                  WithModal([] { Click(Switcher()->openButton); }, ConfirmFileName(chosen));
                  ASSERT_TRUE(WaitUntilTheChecksAreIn());
                  WithoutModal([] { Click(Switcher()->playChosenButton); });
                  const auto deadline = std::chrono::steady_clock::now() + 10s;
                  while (Switcher()->verdictLine->Text().find("sound") == std::string::npos &&
                         std::chrono::steady_clock::now() < deadline)
                      QTest::qWait(20);
                  const std::string line = Switcher()->verdictLine->Text();
                  EXPECT_EQ(line.rfind("Plays", 0), 0u) << line;
                  EXPECT_NE(line.find("no sound device"), std::string::npos) << line;
                  Switcher()->close();
              });
}

TEST_F(ListeningTest, AFileThatIsNoAudioIsToldInTheWindow)
{
    WriteBytes(MusicFile("tovi.mus"), std::string(20000, 'x') + audio::testing::Id3v1TagBytes("Text", "Band"));
    ClickTrack("tovi.mus");
    WithoutModal([] { Click(Main()->playTrackButton); });
    EXPECT_EQ(ToldProblem(), "not MPEG audio");
    EXPECT_EQ(Main()->playTrackButton->Caption(), "Play track");
}

// The same game, its sound going to a server that stops answering.
class FrozenServerTest : public ListeningTest {
protected:
    void Freeze(HeldCall held)
    {
        server = std::make_shared<FrozenServer>(held);
        RestartWith(FrozenServer::Outputs(server));
        ConfirmGameFolder(gameFolder);
    }

    // The windows go while the server is still frozen; the threads the player left
    // inside its calls end once it runs on.
    void TearDown() override
    {
        ListeningTest::TearDown();
        if (server) {
            server->Thaw();
            EXPECT_TRUE(server->WaitUntilNoOutputIsLeft(20s));
        }
    }

    std::shared_ptr<FrozenServer> server;
};

// The server freezes while the track plays: BackUp stops it without waiting for the
// server and makes every copy, and the close box ends the run, playing again or not.
TEST_F(FrozenServerTest, BackUpAndTheCloseBoxGoOnWithoutTheServer)
{
    Freeze(HeldCall::Write);
    ClickTrack("tovi.mus");
    WithoutModal([] { Click(Main()->playTrackButton); });
    ASSERT_TRUE(server->WaitUntilHolding(1, 20s));

    const auto seen = WithModal([] { Click(Main()->backupButton); });
    EXPECT_EQ(seen.text, "BACKUP COMPLETE");
    for (const core::TrackEntry& entry : core::TrackTable)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(core::BackupFilePath(musicDir, entry))))
            << entry.stem;
    EXPECT_FALSE(HeldOpen(MusicFile("tovi.mus")));
    EXPECT_EQ(Main()->playTrackButton->Caption(), "Play track");

    // A fresh output, which the server holds as well.
    WithoutModal([] { Click(Main()->playTrackButton); });
    ASSERT_TRUE(server->WaitUntilHolding(2, 20s));
    bool forced = false;
    QTimer::singleShot(0, Main(), [] { Main()->windowHandle()->close(); });
    QTimer::singleShot(20000, Main(), [&] {
        forced = true;
        application->Terminate();
    });
    application->Run();
    EXPECT_FALSE(forced) << "the run did not end";
}

TEST_F(FrozenServerTest, APlayThatNeverStartsIsToldInTheWindow)
{
    Freeze(HeldCall::Start);
    ClickTrack("tovi.mus");
    WithoutModal([] { Click(Main()->playTrackButton); });
    EXPECT_EQ(ToldProblem(), "the sound server does not answer");
    EXPECT_EQ(Main()->playTrackButton->Caption(), "Play track");

    const auto seen = WithModal([] { Click(Main()->backupButton); });
    EXPECT_EQ(seen.text, "BACKUP COMPLETE");
}

#ifdef __linux__
// The same on a real sound server, a PulseAudio of the test's own that is frozen
// (SIGSTOP) while the track plays through the system's sound: the window goes on,
// BackUp makes every copy and the run ends, all while the server is still frozen.
TEST_F(ListeningTest, APulseAudioFrozenWhilePlayingHoldsUpNeitherBackUpNorTheEnd)
{
    const testsupport::PulseServer pulse(scratch.Path());
    if (!pulse.Started())
        GTEST_SKIP() << pulse.Problem();
    RestartWith({});
    ConfirmGameFolder(gameFolder);
    ClickTrack("tovi.mus");
    WithoutModal([] { Click(Main()->playTrackButton); });
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (Main()->playTrackButton->Caption().rfind("\u25A0 0:01", 0) != 0 &&
           std::chrono::steady_clock::now() < deadline)
        QTest::qWait(20);
    ASSERT_EQ(Main()->playTrackButton->Caption().rfind("\u25A0 0:01", 0), 0u)
        << "the track did not play: " << Main()->playLine->Text();

    pulse.Freeze();
    EXPECT_EQ(WithModal([] { Click(Main()->backupButton); }).text, "BACKUP COMPLETE");
    for (const char* track : {"tovi.bak", "yarl.bak", "ezzo.bak"})
        EXPECT_TRUE(std::filesystem::exists(MusicFile(track))) << track;
    WithoutModal([] { Click(Main()->playTrackButton); });
    Main()->close();
    mainWindow.reset();
    pulse.RunOn();
}

#endif

}  // namespace
