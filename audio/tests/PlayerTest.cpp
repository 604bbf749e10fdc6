/*
 * Plays short MP3 files through a FilePlayer and checks what its Status tells, what its output
 * receives and when the file is let go. Most tests swap the sound device for a recording output or
 * for a server that freezes in a chosen call; libout123's own output serves the silent plays and
 * the failures. A test starts a play, waits by polling Status or by asking the output or server
 * how far it got, and then checks. The waits come first because the play goes on after Play has
 * returned. A test that freezes a server thaws it before it ends, so that a thread held in a call
 * can return.
 */
#include "audio/play/FilePlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/play/LibOut123Output.h"
#include "audio/testing/FrozenServer.h"
#include "audio/testing/RecordingOutput.h"
#include "audio/testing/SoundFiles.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ReplaceByRename.h"
#include "testsupport/ReturnsWhileHeld.h"
#include "testsupport/ScratchFolder.h"
#include "testsupport/Wine.h"

#ifdef __linux__
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using audio::PlayProblem;
using audio::PlayState;
using audio::testing::FrozenServer;
using audio::testing::HeldCall;
using audio::testing::RecordingOutput;

// Long enough to still play when the test looks, short enough to finish soon.
constexpr double FileSeconds = 3;
// How long a test waits for what must happen soon; never a measure of speed.
constexpr auto Patience = 20s;

// Frames here are samples per channel, at the 44100 Hz both test files have. Multiplying before
// dividing keeps the whole-number division from losing the time: 300 ms gives 44100 * 300 / 1000 =
// 13230, whereas 300 / 1000 first would give 0.
std::size_t FramesIn(std::chrono::milliseconds time)
{
    return static_cast<std::size_t>(44100 * time.count() / 1000);
}

// Runs `call` and tells whether it returned while `server` still held its outputs.
::testing::AssertionResult ReturnsWhileFrozen(FrozenServer& server, const std::function<void()>& call)
{
    const auto thaw = [&server] { server.Thaw(); };
    if (testsupport::ReturnsWhileHeld(call, thaw, Patience))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "it waited for the frozen server";
}

#ifdef __linux__
// How many of this process's open files are `path`.
int OpenCount(const std::string& path)
{
    // Each entry in /proc/self/fd is a symbolic link from a descriptor to its file, so a file
    // opened twice counts twice.
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        // Another thread may close a descriptor between the listing and the reading of its link.
        // The error code turns that into a skipped entry instead of an exception.
        std::error_code error;
        const fs::path target = fs::read_symlink(entry.path(), error);
        // Linux adds " (deleted)" to the link's target once the name is gone or a rename has
        // replaced it. Without the second comparison a deleted file that is still held would count
        // as closed.
        if (!error && (target == path || target == path + " (deleted)"))
            ++count;
    }
    return count;
}
#endif

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest()
    {
        // The two files differ in content, a tune and a plain 660 Hz tone, so a comparison of
        // samples tells which one was played. Their endings are not those of MP3 files, yet both
        // must play.
        testsupport::WriteBytes(first_, demo::EncodeMp3(demo::Tune(FileSeconds, 44100, 2, 1)));
        testsupport::WriteBytes(second_, demo::EncodeMp3(demo::Tone(FileSeconds, 44100, 2, 660, 0.3)));
    }

    // A player whose output the test keeps an eye on.
    audio::FilePlayer RecordingPlayer(bool inRealTime)
    {
        // The factory runs when the player first needs an output, so output_ stays null until a
        // play. The player owns the output and the test only borrows the pointer, which must not
        // be used once the player is gone.
        return audio::FilePlayer([this, inRealTime] {
            auto output = std::make_unique<RecordingOutput>(inRealTime);
            output_ = output.get();
            return output;
        });
    }

    // Polls every 10 ms until the condition holds or Patience has passed. The condition is asked
    // before the clock, so one that already holds succeeds at once.
    static bool WaitFor(const audio::Player& player, const std::function<bool(const audio::PlayStatus&)>& until)
    {
        const auto giveUp = std::chrono::steady_clock::now() + Patience;
        while (!until(player.Status())) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    // Waits for exactly this state: a play that fails while the test waits for Finished is polled
    // until Patience runs out, and then gives false.
    static bool WaitForState(const audio::Player& player, PlayState state)
    {
        return WaitFor(player, [state](const audio::PlayStatus& status) { return status.state == state; });
    }

    // The recording starts with the file's own samples, from its first.
    static ::testing::AssertionResult StartsWith(const audio::testing::Recording& recording, const std::string& path)
    {
        const std::vector<std::int16_t> decoded = audio::testing::DecodedSamples(path);
        if (recording.samples.empty())
            return ::testing::AssertionFailure() << "nothing recorded";
        // This must come before std::equal, which takes no end for the second range and would read
        // past the decoded samples if the recording were longer.
        if (recording.samples.size() > decoded.size())
            return ::testing::AssertionFailure() << "more recorded than " << path << " holds";
        if (!std::equal(recording.samples.begin(), recording.samples.end(), decoded.begin()))
            return ::testing::AssertionFailure() << "the recording is not the start of " << path;
        return ::testing::AssertionSuccess();
    }

    // Looks once, without waiting, so the player must have closed the file by the time the call or
    // state before it is seen. Outside Linux this checks nothing.
    void ExpectClosed(const std::string& path)
    {
#ifdef __linux__
        EXPECT_EQ(OpenCount(path), 0) << path << " is still open";
#else
        (void)path;
#endif
    }

    // Declared before the two paths because members are initialised in this order and both paths
    // are made from the folder.
    testsupport::ScratchFolder scratch_;
    const std::string first_ = scratch_.In("first.mus");
    const std::string second_ = scratch_.In("second.bak");
    RecordingOutput* output_ = nullptr;
};

TEST_F(PlayerTest, PlaysTheFileFromItsStartUntilStopped)
{
    audio::FilePlayer player = RecordingPlayer(true);
    player.Play(first_);
    // Nothing waits between Play and this line, so the output must exist by the time Play returns.
    // It also guards the pointer used next.
    ASSERT_NE(output_, nullptr);
    ASSERT_TRUE(output_->WaitForFrames(0, FramesIn(300ms), Patience));

    const audio::PlayStatus playing = player.Status();
    EXPECT_EQ(playing.state, PlayState::Playing);
    EXPECT_EQ(playing.path, first_);
    EXPECT_GT(playing.positionSeconds, 0.0);
    EXPECT_LT(playing.positionSeconds, FileSeconds);
    // A millisecond is about 44 frames. A length rounded up to whole MP3 frames would fail: 132300
    // samples need 115 frames of 1152, which is 132480 samples or 3.004 s.
    EXPECT_NEAR(playing.lengthSeconds, FileSeconds, 0.001);
#ifdef __linux__
    EXPECT_EQ(OpenCount(first_), 1);
#endif

    player.Stop();
    ExpectClosed(first_);
    EXPECT_EQ(player.Status().state, PlayState::Idle);
    const std::vector<audio::testing::Recording> recordings = output_->Recordings();
    ASSERT_EQ(recordings.size(), 1u);
    EXPECT_EQ(recordings[0].format.sampleRate, 44100);
    EXPECT_EQ(recordings[0].format.channels, 2);
    EXPECT_TRUE(StartsWith(recordings[0], first_));
    // Stopped without being drained marks a play that was cut short; one that reaches its end is
    // both drained and stopped.
    EXPECT_TRUE(recordings[0].stopped);
    EXPECT_FALSE(recordings[0].drained);
    // Nothing more comes once Stop has returned.
    const std::size_t recorded = recordings[0].samples.size();
    // At real-time pace 100 ms would bring some 4410 more frames, so a thread still writing would
    // show in the count.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(output_->Recordings()[0].samples.size(), recorded);
}

TEST_F(PlayerTest, PlayingAnotherFileStopsTheFirst)
{
    audio::FilePlayer player = RecordingPlayer(true);
    player.Play(first_);
    ASSERT_TRUE(output_->WaitForFrames(0, FramesIn(200ms), Patience));
    // No Stop comes between the plays: Play itself has to end the first one and close its file
    // before it returns. Both plays go to the same output, as its recordings 0 and 1.
    player.Play(second_);
    ExpectClosed(first_);
    ASSERT_TRUE(output_->WaitForFrames(1, FramesIn(200ms), Patience));
    EXPECT_EQ(player.Status().path, second_);

    player.Stop();
    const std::vector<audio::testing::Recording> recordings = output_->Recordings();
    ASSERT_EQ(recordings.size(), 2u);
    EXPECT_TRUE(recordings[0].stopped && !recordings[0].drained);
    EXPECT_TRUE(StartsWith(recordings[0], first_));
    EXPECT_TRUE(StartsWith(recordings[1], second_));
}

TEST_F(PlayerTest, PlaysToTheEndAndFinishes)
{
    audio::FilePlayer player = RecordingPlayer(false);
    player.Play(first_);
    ASSERT_TRUE(WaitForState(player, PlayState::Finished));
    ExpectClosed(first_);

    const audio::PlayStatus finished = player.Status();
    EXPECT_NEAR(finished.positionSeconds, FileSeconds, 0.001);
    // The two must be the very same number, not just close: at the end the length is what was
    // played.
    EXPECT_EQ(finished.lengthSeconds, finished.positionSeconds);
    const std::vector<audio::testing::Recording> recordings = output_->Recordings();
    ASSERT_EQ(recordings.size(), 1u);
    // The whole recording is compared here, so a lost or repeated sample anywhere fails, the last
    // ones included.
    EXPECT_EQ(recordings[0].samples, audio::testing::DecodedSamples(first_));
    EXPECT_TRUE(recordings[0].drained && recordings[0].stopped);
}

// libout123's own silent output, through the same calls as the system's sound.
TEST_F(PlayerTest, PlaysThroughTheSilentOutput)
{
    audio::FilePlayer player(
        [] { return std::make_unique<audio::LibOut123Output>(audio::LibOut123Output::SilentModules); });
    // One player takes both files in turn, so a finished play must leave it ready for the next.
    for (const std::string& path : {first_, second_}) {
        player.Play(path);
        ASSERT_TRUE(WaitForState(player, PlayState::Finished)) << path;
        EXPECT_NEAR(player.Status().positionSeconds, FileSeconds, 0.001) << path;
        ExpectClosed(path);
    }
}

TEST_F(PlayerTest, StopWithNothingPlayingDoesNothing)
{
    audio::FilePlayer player = RecordingPlayer(false);
    player.Stop();
    EXPECT_EQ(player.Status().state, PlayState::Idle);
    EXPECT_EQ(output_, nullptr);  // nothing made, nothing opened
}

TEST_F(PlayerTest, SaysWhyAFileCannotBePlayed)
{
    const std::string text = scratch_.In("notes.mp3");
    // An MPEG frame starts with a byte of all ones, which a run of 'x' never holds, so no frame
    // can be found.
    testsupport::WriteBytes(text, std::string(3000, 'x'));
    // Past the decoder's resync limit of 1 KiB, nothing more of the file plays.
    const std::string broken = scratch_.In("broken.mp3");
    const std::string sound = testsupport::ReadBytes(first_);
    // The 64 KiB of zeros are 64 times that limit, so the second half is out of reach. The intact
    // first half makes the file count as audio that is damaged, not as no audio at all.
    testsupport::WriteBytes(
        broken, sound.substr(0, sound.size() / 2) + std::string(64 * 1024, '\0') + sound.substr(sound.size() / 2));
    const struct {
        std::string path;
        const char* modules;
        PlayProblem problem;
        std::string words;
    } cases[] = {
        {first_, "no-such-module", PlayProblem::NoSound, "no sound device or sound server"},
        {text, audio::LibOut123Output::SilentModules, PlayProblem::NotAudio, "not MPEG audio"},
        {broken, audio::LibOut123Output::SilentModules, PlayProblem::Damaged, "the file is damaged"},
        {scratch_.In("missing.mp3"), audio::LibOut123Output::SilentModules, PlayProblem::Unreadable,
         "the file cannot be read (file not found)"},
    };
    for (const auto& c : cases) {
        audio::FilePlayer player([&] { return std::make_unique<audio::LibOut123Output>(c.modules); });
        player.Play(c.path);
        // Waits for the play to leave Playing rather than for Failed, so a play that ends
        // otherwise is reported at once by the checks below and not after the whole wait.
        ASSERT_TRUE(WaitFor(player, [](const auto& status) { return status.state != PlayState::Playing; }));
        const audio::PlayStatus status = player.Status();
        EXPECT_EQ(status.state, PlayState::Failed) << c.path;
        EXPECT_EQ(status.problem, c.problem) << c.path;
        EXPECT_EQ(status.problemText, c.words) << c.path;
        EXPECT_EQ(status.path, c.path);
        ExpectClosed(c.path);
        // A failure is no dead end: the next file plays.
        if (c.problem != PlayProblem::NoSound) {
            // The case without sound is left out because its factory would name the same absent
            // module again.
            player.Play(second_);
            EXPECT_TRUE(WaitForState(player, PlayState::Finished)) << "after " << c.path;
        }
    }
}

TEST_F(PlayerTest, StopsWhenTheFileIsDeletedOrReplaced)
{
    if (testsupport::UnderWine())
        GTEST_SKIP() << "Wine neither marks a deleted file that is still open as pending deletion nor lets a "
                        "rename replace a file that is open";
    for (const bool replace : {false, true}) {
        audio::FilePlayer player = RecordingPlayer(true);
        player.Play(first_);
        // Sound must have come through before the file is touched, so that the change meets a play
        // under way and not one still opening.
        ASSERT_TRUE(output_->WaitForFrames(0, FramesIn(100ms), Patience));
        if (replace) {
            // The copy lies in the same folder as the file it replaces, so the rename stays within
            // one file system.
            fs::copy_file(fs::u8path(second_), fs::u8path(first_ + ".new"));
            testsupport::ReplaceByRename(first_ + ".new", first_);
        } else {
            fs::remove(fs::u8path(first_));
        }
        ASSERT_TRUE(WaitFor(player, [](const auto& status) { return status.state != PlayState::Playing; }));
        EXPECT_EQ(player.Status().state, PlayState::Failed);
        EXPECT_EQ(player.Status().problem, PlayProblem::Deleted);
        EXPECT_EQ(player.Status().problemText, "the file was deleted or replaced while playing");
        ExpectClosed(first_);
        // Puts a file back under the first name for the next round. It holds the second file's
        // sound, which does not matter as no samples are compared here.
        testsupport::WriteBytes(first_, testsupport::ReadBytes(second_));
    }
}

// A server that stops answering in any call holds up neither Stop nor Status, and the
// file is let go as ever. The thread left inside the call ends once the call returns,
// sounding nothing more and letting the device go.
TEST_F(PlayerTest, AFrozenServerHoldsUpNeitherStopNorStatus)
{
    const struct {
        const char* what;
        HeldCall held;
    } cases[] = {
        {"opening", HeldCall::Start},
        {"playing", HeldCall::Write},
        {"sounding the end", HeldCall::Drain},
        {"letting go", HeldCall::Stop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Shared, because an output whose thread is still inside a held call can outlive the
        // player and needs the server until the call returns.
        const auto server = std::make_shared<FrozenServer>(c.held, FramesIn(300ms));
        std::size_t written = 0;
        {
            // The inner block destroys the player before the thaw, so its destructor has to get by
            // without the server as well.
            audio::FilePlayer player(FrozenServer::Outputs(server));
            player.Play(first_);
            // Stop is called by the player's own Stop.
            if (c.held == HeldCall::Stop)
                ASSERT_TRUE(server->WaitForFrames(FramesIn(300ms), Patience));
            else
                ASSERT_TRUE(server->WaitUntilHolding(1, Patience));

            audio::PlayStatus status;
            EXPECT_TRUE(ReturnsWhileFrozen(*server, [&] { status = player.Status(); }));
            EXPECT_EQ(status.path, first_);
            EXPECT_TRUE(ReturnsWhileFrozen(*server, [&] { player.Stop(); }));
            EXPECT_NE(player.Status().state, PlayState::Playing);
            ExpectClosed(first_);
            // Counted after Stop while the server is still held: the mark against which anything
            // written later shows.
            written = server->FramesWritten();
        }
        server->Thaw();
        // Comes before the count is compared, so that the released threads have ended and a late
        // write cannot slip in after the check.
        EXPECT_TRUE(server->WaitUntilNoOutputIsLeft(Patience));
        EXPECT_EQ(server->FramesWritten(), written) << "sounded after Stop";
        EXPECT_TRUE(server->EveryStartStopped());
    }
}

// The clock tells what the output has taken, not what was decoded ahead of it.
TEST_F(PlayerTest, ThePositionIsWhatTheOutputHasTaken)
{
    const auto server = std::make_shared<FrozenServer>(HeldCall::Write, FramesIn(300ms));
    audio::FilePlayer player(FrozenServer::Outputs(server));
    player.Play(first_);
    ASSERT_TRUE(server->WaitUntilHolding(1, Patience));
    // One MP3 frame of 1152 samples at most went past the point where the server froze.
    EXPECT_GE(player.Status().positionSeconds, 0.3);
    // 1152 / 44100 is about 0.026 s, so the position must lie between 0.3 and 0.326 s. Counting
    // the samples decoded ahead would put it beyond that.
    EXPECT_LT(player.Status().positionSeconds, 0.3 + 1152.0 / 44100);
    EXPECT_NEAR(player.Status().lengthSeconds, FileSeconds, 0.001);
    server->Thaw();
}

// A play whose output never starts fails in words, with its file let go; the next
// play makes an output of its own and plays.
TEST_F(PlayerTest, AnOutputThatNeverStartsFailsThePlayAndTheNextPlays)
{
    const auto server = std::make_shared<FrozenServer>(HeldCall::Start);
    int made = 0;
    // The return type is spelled out because the two branches make different kinds of output, from
    // which no common type could be deduced.
    audio::FilePlayer player([&]() -> std::unique_ptr<audio::SoundOutput> {
        if (made++ == 0)
            return FrozenServer::Outputs(server)();
        auto output = std::make_unique<RecordingOutput>();
        output_ = output.get();
        return output;
    });
    player.Play(first_);
    // The server stays frozen and nobody calls Stop, so the player must give up by itself, and
    // within Patience.
    ASSERT_TRUE(WaitFor(player, [](const auto& status) { return status.state != PlayState::Playing; }));
    const audio::PlayStatus failed = player.Status();
    EXPECT_EQ(failed.state, PlayState::Failed);
    EXPECT_EQ(failed.problem, PlayProblem::ServerSilent);
    EXPECT_EQ(failed.problemText, "the sound server does not answer");
    EXPECT_EQ(failed.path, first_);
    ExpectClosed(first_);

    player.Play(second_);
    ASSERT_TRUE(WaitForState(player, PlayState::Finished));
    // One output for each play: the one stuck in its start is left behind, not used again.
    EXPECT_EQ(made, 2);
    ASSERT_NE(output_, nullptr);
    ASSERT_EQ(output_->Recordings().size(), 1u);
    EXPECT_EQ(output_->Recordings()[0].samples, audio::testing::DecodedSamples(second_));

    server->Thaw();
    EXPECT_TRUE(server->WaitUntilNoOutputIsLeft(Patience));
    // The late start returns only now, after its play has failed. It must be followed by a stop
    // and by no sound.
    EXPECT_EQ(server->FramesWritten(), 0u);
    EXPECT_TRUE(server->EveryStartStopped());
}

TEST_F(PlayerTest, APlayerGoesWithoutWaitingForAFrozenServer)
{
    const auto server = std::make_shared<FrozenServer>(HeldCall::Write, FramesIn(300ms));
    auto player = std::make_unique<audio::FilePlayer>(FrozenServer::Outputs(server));
    player->Play(first_);
    ASSERT_TRUE(server->WaitUntilHolding(1, Patience));
    // The player is held by pointer so that its destruction can be run as the timed call. No Stop
    // comes first, so the destructor alone ends the play.
    EXPECT_TRUE(ReturnsWhileFrozen(*server, [&] { player.reset(); }));
    ExpectClosed(first_);
    server->Thaw();
    EXPECT_TRUE(server->WaitUntilNoOutputIsLeft(Patience));
}

}  // namespace
