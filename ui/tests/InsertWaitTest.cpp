// Insert waits only where it must, and never without a way out: for a check that is
// still running, and for the copy whose loudness is matched, a window shows how far
// the work has come, and giving up leaves the track as it was.

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "audio/BuiltInSound.h"
#include "audio/gain/LosslessGain.h"
#include "audio/testing/SoundFiles.h"
#include "testsupport/FileBytes.h"
#include "ui/MainWindow.h"
#include "ui/SwitchWindow.h"
#include "ui/tests/TrackListFixture.h"
#include "widgets/testing/FileDialog.h"
#include "widgets/testing/Modal.h"

namespace {

using namespace std::chrono_literals;
using testsupport::HoldsBytes;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using widgets::testing::ConfirmFileName;
using widgets::testing::PressEscape;
using widgets::testing::WithModal;
using widgets::testing::WithoutModal;

// The sound code with the work on one file held back until the test lets it go or
// the caller calls it off: a file that takes hours, without the hours.
class HeldSound final : public audio::Sound {
public:
    explicit HeldSound(std::string heldPath) : heldPath_(std::move(heldPath)) {}

    void ReleaseCheck() { checkReleased_ = true; }

    std::unique_ptr<audio::Player> MakePlayer(audio::Player::OutputMaker makeOutput) const override
    {
        return real_.MakePlayer(std::move(makeOutput));
    }
    audio::FileCheck CheckFile(const std::string& path, const std::atomic<bool>& abandon,
                               audio::CheckProgress* progress) const override
    {
        if (path == heldPath_ && !Held(checkReleased_, abandon, progress)) {
            audio::FileCheck abandoned;
            abandoned.verdict = audio::Verdict::Abandoned;
            return abandoned;
        }
        return real_.CheckFile(path, abandon, progress);
    }
    std::optional<audio::SongTags> ReadId3v2Tags(const std::string& path) const override
    {
        return real_.ReadId3v2Tags(path);
    }
    audio::GainWriting WriteWithGain(const std::string& path, int steps, const platform::ByteWriter& write,
                                     audio::WriteProgress* progress, const std::atomic<bool>& abandon) const override
    {
        // Part of the copy goes out before the hold, as a long file's would; the hold
        // lasts until the copy is called off.
        const std::string part(20000, 'h');
        if (path == heldPath_ && (!write(part.data(), part.size()) || !Held(writeReleased_, abandon, progress)))
            return {false, "called off"};
        return real_.WriteWithGain(path, steps, write, progress, abandon);
    }
    int GainStepsFor(double chosenLufs, double chosenTruePeakDbtp, double originalLufs) const override
    {
        return real_.GainStepsFor(chosenLufs, chosenTruePeakDbtp, originalLufs);
    }
    audio::Conversion ConvertSong(const std::string& path, const audio::ConversionTarget& target,
                                  const platform::ByteWriter& write, const platform::ByteRewriter& rewrite,
                                  audio::WriteProgress* progress, const std::atomic<bool>& abandon) const override
    {
        // As the gain write: part of the copy, then the hold.
        const std::string part(20000, 'c');
        if (path == heldPath_ && (!write(part.data(), part.size()) || !Held(writeReleased_, abandon, progress)))
            return {false, "called off", {}};
        return real_.ConvertSong(path, target, write, rewrite, progress, abandon);
    }

private:
    // False when called off before the test let go.
    template <typename Progress>
    static bool Held(const std::atomic<bool>& released, const std::atomic<bool>& abandon, Progress* progress)
    {
        if (progress != nullptr)
            progress->store(0.5F);
        while (!released) {
            if (abandon)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    const audio::Sound& real_ = audio::BuiltInSound();
    std::string heldPath_;
    std::atomic<bool> checkReleased_{false};
    const std::atomic<bool> writeReleased_{false};
};

class InsertWaitTest : public TrackListFixture {
protected:
    void SetUp() override
    {
        TrackListFixture::SetUp();
        // A chosen file well quieter than the track, so that matching moves its gain.
        WriteBytes(MusicFile("tovi.mus"), audio::testing::TuneMp3(4) + audio::testing::Id3v1TagBytes("Tovi", "Band"));
        WriteBytes(chosen_, audio::ChangeGain(audio::testing::TuneMp3(3), -4).bytes);
        RestartWith({}, held_);
        ConfirmGameFolder(gameFolder);
        ClickTrack("tovi.mus");
        trackBytes_ = ReadBytes(MusicFile("tovi.mus"));
    }

    // Opens the switch window, chooses the held file and hands the window to act,
    // which must close it.
    void WithChosen(const std::function<void()>& act)
    {
        WithModal([] { Click(Main()->switchButton); },
                  [&](QWidget*) {
                      WithModal([] { Click(Switcher()->openButton); }, ConfirmFileName(chosen_));
                      act();
                  });
    }

    static int EntriesIn(const std::string& folder)
    {
        return static_cast<int>(
            std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
    }

    const std::string chosen_ = ScratchFile("held.mp3");
    HeldSound held_{chosen_};
    std::string trackBytes_;
};

TEST_F(InsertWaitTest, InsertWaitsForARunningCheckInAWindowThatCanGiveUp)
{
    WithChosen([&] {
        const auto seen = WithModal([] { Click(Switcher()->insertButton); }, PressEscape);
        EXPECT_EQ(seen.title, "Insert your MP3!");
        EXPECT_TRUE(HoldsBytes(MusicFile("tovi.mus"), trackBytes_)) << "gave up, yet copied";
        EXPECT_TRUE(Switcher()->isVisible());

        // Given up on, the check goes on; once it is in, Insert goes ahead at once.
        held_.ReleaseCheck();
        ASSERT_TRUE(WaitUntilTheChecksAreIn());
        WithoutModal([] { Click(Switcher()->insertButton); });
    });
    EXPECT_TRUE(HoldsBytes(MusicFile("tovi.mus"), ReadBytes(chosen_)));
}

TEST_F(InsertWaitTest, MatchingTheLoudnessCanBeCalledOffAndLeavesTheTrackWhole)
{
    held_.ReleaseCheck();
    WithChosen([&] {
        ASSERT_TRUE(WaitUntilTheChecksAreIn());
        Switcher()->matchLoudnessBox->setChecked(true);
        const auto seen = WithModal([] { Click(Switcher()->insertButton); }, PressEscape);
        EXPECT_EQ(seen.title, "Insert your MP3!");
        EXPECT_TRUE(Switcher()->isVisible());
        Switcher()->close();
    });
    EXPECT_TRUE(HoldsBytes(MusicFile("tovi.mus"), trackBytes_));
    EXPECT_EQ(EntriesIn(musicDir), 20) << "a temporary file was left behind";
}

TEST_F(InsertWaitTest, ConvertingCanBeCalledOffAndLeavesTheTrackWhole)
{
    WriteBytes(chosen_, audio::testing::WavFile(demo::Tune(3, 44100, 2)));
    held_.ReleaseCheck();
    WithChosen([&] {
        ASSERT_TRUE(WaitUntilTheChecksAreIn());
        const auto seen = widgets::testing::WithModals([] { Click(Switcher()->insertButton); },
                                                       {widgets::testing::PressEnter, PressEscape});
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].text.rfind("THE GAME WILL NOT PLAY THIS FILE !!", 0), 0u) << seen[0].text;
        EXPECT_EQ(seen[1].title, "Insert your MP3!");
        EXPECT_TRUE(Switcher()->isVisible());
        Switcher()->close();
    });
    EXPECT_TRUE(HoldsBytes(MusicFile("tovi.mus"), trackBytes_));
    EXPECT_EQ(EntriesIn(musicDir), 20) << "a temporary file was left behind";
}

}  // namespace
