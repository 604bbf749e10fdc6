// The player on a real sound server: a PulseAudio of the test's own with a null sink,
// whose monitor a recorder listens to. Skipped where no such server can start.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/LoadedSound.h"
#include "audio/play/FilePlayer.h"
#include "audio/play/LibOut123Output.h"
#include "testsupport/FileBytes.h"
#include "testsupport/PulseServer.h"
#include "testsupport/ReturnsWhileHeld.h"
#include "testsupport/ScratchFolder.h"
#include "tools/Mp3Encoder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using audio::PlayState;

constexpr auto Patience = 20s;

// How many threads this process runs.
std::size_t ThreadCount()
{
    const fs::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(fs::begin(tasks), fs::end(tasks)));
}

class PulseAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::OnPath("parecord"))
            GTEST_SKIP() << "parecord (Debian: pulseaudio-utils) is not installed";
        server_ = std::make_unique<testsupport::PulseServer>(scratch_.Path());
        if (!server_->Started())
            GTEST_SKIP() << server_->Problem();
        testsupport::WriteBytes(tone_, demo::EncodeMp3(demo::Tone(2, 44100, 2, 440, 0.3)));
    }

    static bool WaitFor(const std::function<bool()>& until)
    {
        const auto giveUp = std::chrono::steady_clock::now() + Patience;
        while (!until()) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    static bool WaitForState(const audio::Player& player, PlayState state)
    {
        return WaitFor([&] { return player.Status().state == state; });
    }

    // Runs `call` and tells whether it returned while the server was frozen.
    ::testing::AssertionResult ReturnsWhileFrozen(const std::function<void()>& call) const
    {
        const auto runOn = [this] { server_->RunOn(); };
        if (testsupport::ReturnsWhileHeld(call, runOn, Patience))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "it waited for the frozen server";
    }

    // The level of what reached the null sink, as root mean square of full scale.
    double RecordedLevel() const
    {
        const std::string bytes = testsupport::ReadBytes(recorded_);
        double sum = 0;
        const std::size_t samples = bytes.size() / 2;
        for (std::size_t i = 0; i < samples; ++i) {
            const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                                          (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
            sum += static_cast<double>(sample) * sample;
        }
        return samples > 0 ? std::sqrt(sum / static_cast<double>(samples)) / 32768 : 0;
    }

    // Plays the two-second tone to its end while recording the null sink.
    void PlayTheToneWhileRecording(audio::Player& player)
    {
        const testsupport::ChildProgram recorder({"parecord", "--device=nullsink.monitor", "--raw", "--format=s16le",
                                                  "--rate=44100", "--channels=2", recorded_},
                                                 scratch_.Path(), scratch_.In("recorder.log"));
        player.Play(tone_);
        ASSERT_TRUE(WaitForState(player, PlayState::Finished)) << player.Status().problemText;
        EXPECT_NEAR(player.Status().positionSeconds, 2.0, 0.001);
    }

    testsupport::ScratchFolder scratch_;
    const std::string tone_ = scratch_.In("tone.mus");
    const std::string recorded_ = scratch_.In("recorded.raw");
    std::unique_ptr<testsupport::PulseServer> server_;
};

TEST_F(PulseAudioTest, TheToneReachesTheServer)
{
    audio::FilePlayer player;
    PlayTheToneWhileRecording(player);
    // A sine of peak 0.3 has a level of 0.3 / sqrt(2); the recording has some silence
    // around it.
    EXPECT_GT(RecordedLevel(), 0.05);
}

TEST_F(PulseAudioTest, TheToneReachesTheServerFromThePlayerOfTheSoundModule)
{
    const audio::LoadedSound sound(SOUND_MODULE);
    const std::unique_ptr<audio::Player> player = sound.MakePlayer({});
    PlayTheToneWhileRecording(*player);
    EXPECT_GT(RecordedLevel(), 0.05);
}

TEST_F(PulseAudioTest, StopsAtOnceAndLetsTheFileGo)
{
    audio::FilePlayer player;
    player.Play(tone_);
    const auto giveUp = std::chrono::steady_clock::now() + Patience;
    while (player.Status().positionSeconds < 0.5 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(player.Status().state, PlayState::Playing) << player.Status().problemText;
    player.Stop();
    EXPECT_EQ(player.Status().state, PlayState::Idle);
    // The window writes the file as soon as Stop has returned.
    fs::remove(tone_);
    testsupport::WriteBytes(tone_, "replaced");
    player.Play(tone_);
    ASSERT_TRUE(WaitForState(player, PlayState::Failed));
    EXPECT_EQ(player.Status().problem, audio::PlayProblem::NotAudio);
}

TEST_F(PulseAudioTest, AServerThatIsGoneMeansNoSound)
{
    ::setenv("PULSE_SERVER", ("unix:" + scratch_.In("nobody-listens.sock")).c_str(), 1);
    audio::FilePlayer player([] { return std::make_unique<audio::LibOut123Output>("pulse"); });
    player.Play(tone_);
    ASSERT_TRUE(WaitForState(player, PlayState::Failed));
    EXPECT_EQ(player.Status().problem, audio::PlayProblem::NoSound);
}

// A server that freezes holds up neither Stop nor the next play, which fails in words;
// once the server runs on, so does the sound, and the threads the player left inside
// its calls end.
TEST_F(PulseAudioTest, AFrozenServerHoldsUpNothingAndPlaysAgainOnceItRunsOn)
{
    const std::size_t threadsBefore = ThreadCount();
    const std::string song = scratch_.In("song.mus");
    testsupport::WriteBytes(song, demo::EncodeMp3(demo::Tone(20, 44100, 2, 440, 0.3)));
    {
        audio::FilePlayer player;
        player.Play(song);
        ASSERT_TRUE(WaitFor([&] { return player.Status().positionSeconds >= 0.5; }));
        ASSERT_EQ(player.Status().state, PlayState::Playing) << player.Status().problemText;

        server_->Freeze();
        EXPECT_TRUE(ReturnsWhileFrozen([&] { player.Stop(); }));
        EXPECT_EQ(player.Status().state, PlayState::Idle);
        // The window writes the file as soon as Stop has returned.
        fs::remove(song);
        testsupport::WriteBytes(song, "replaced");

        player.Play(tone_);
        ASSERT_TRUE(WaitFor([&] { return player.Status().state != PlayState::Playing; }));
        EXPECT_EQ(player.Status().state, PlayState::Failed);
        EXPECT_EQ(player.Status().problem, audio::PlayProblem::ServerSilent);
        EXPECT_EQ(player.Status().problemText, "the sound server does not answer");

        server_->RunOn();
        PlayTheToneWhileRecording(player);
        EXPECT_GT(RecordedLevel(), 0.05);
    }
    EXPECT_TRUE(WaitFor([&] { return ThreadCount() <= threadsBefore; }))
        << ThreadCount() << " threads run, " << threadsBefore << " before";
}

// The program may end while the server is frozen, its threads inside the calls and the
// sound module going with the static objects: its end neither hangs nor crashes.
TEST_F(PulseAudioTest, TheProcessEndsWhileTheServerIsFrozen)
{
    const std::string song = scratch_.In("song.mus");
    testsupport::WriteBytes(song, demo::EncodeMp3(demo::Tone(20, 44100, 2, 440, 0.3)));
    // A child made by fork alone inherits the sound client's state of the tests before
    // it, held threads among them: it starts afresh instead, with a server of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static const audio::LoadedSound sound(SOUND_MODULE);
            std::unique_ptr<audio::Player> player = sound.MakePlayer({});
            player->Play(song);
            if (!WaitFor([&] { return player->Status().positionSeconds >= 0.5; }))
                std::_Exit(2);
            server_->Freeze();
            // One thread held while playing, one while opening.
            player->Play(tone_);
            player.reset();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
