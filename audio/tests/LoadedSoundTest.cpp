/*
 * Runs the sound code out of a shared module loaded at run time and compares it with the same code
 * linked into the test. The tests follow the module's life: nothing is mapped until a call needs
 * it, the converter beside it is loaded later still, a module that cannot be loaded turns each
 * call into a failure with the reason, and a thread stuck in an output keeps the code mapped after
 * the loader has gone. Whether a module is mapped is asked of the dynamic linker, which is why
 * several tests load copies under names of their own.
 */
#include "audio/LoadedSound.h"

#include <gtest/gtest.h>
#include <link.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "audio/BuiltInSound.h"
#include "audio/check/FileCheck.h"
#include "audio/testing/FrozenServer.h"
#include "audio/testing/RecordingOutput.h"
#include "audio/testing/SoundFiles.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"

namespace {

using namespace std::chrono_literals;
using audio::PlayState;
using audio::testing::FrozenServer;
using audio::testing::HeldCall;
using audio::testing::RecordingOutput;

// A limit for waits that normally end much sooner; it turns a hang into a failed test.
constexpr auto Patience = 20s;

// Compares whole paths with the names the linker keeps, so the path has to be spelled exactly as
// it was when the module was loaded.
bool IsMapped(const std::string& path)
{
    // The linker's callback is a plain function pointer and can capture nothing, so the path
    // sought and the answer travel together through its one data pointer.
    struct Search {
        std::string path;
        bool found = false;
    } search{path};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* const search = static_cast<Search*>(data);
            search->found = search->found || (info->dlpi_name != nullptr && search->path == info->dlpi_name);
            // Zero asks for the next object; anything else would end the walk.
            return 0;
        },
        &search);
    return search.found;
}

// True means only that the player is no longer playing, which includes having failed, so callers
// still have to look at the state. False means that time ran out.
bool WaitForEnd(const audio::Player& player)
{
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (player.Status().state == PlayState::Playing) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// The file's bytes with their gain moved, as the sound writes them; nothing when it
// could not.
std::optional<std::string> GainedBytes(const audio::Sound& sound, const std::string& path, int steps)
{
    std::string bytes;
    const std::atomic<bool> keepGoing{false};
    const audio::GainWriting written = sound.WriteWithGain(
        path, steps,
        [&bytes](const char* block, std::size_t count) {
            bytes.append(block, count);
            return true;
        },
        nullptr, keepGoing);
    // Blocks may have arrived before a failure; giving nothing keeps such a partial copy from
    // being taken for the result.
    if (!written.complete)
        return std::nullopt;
    return bytes;
}

class LoadedSoundTest : public ::testing::Test {
protected:
    // A copy of the module under a name of this test's own, so that no other test in
    // the process has loaded it before.
    std::string OwnModule()
    {
        // It has to be a real copy: the linker knows a library by its file as well as its name,
        // and would take a link for the one already loaded.
        const std::string copy = scratch_.In("sound-copy.so");
        std::filesystem::copy_file(SOUND_MODULE, copy);
        return copy;
    }

    std::string Written(const std::string& name, const std::string& bytes)
    {
        const std::string path = scratch_.In(name);
        testsupport::WriteBytes(path, bytes);
        return path;
    }

    testsupport::ScratchFolder scratch_;
};

TEST_F(LoadedSoundTest, LoadsTheModuleAtTheFirstCallThatNeedsIt)
{
    const std::string module = OwnModule();
    const std::string song =
        Written("song.mp3", audio::testing::Id3v2Tag(3, "Title", "Artist") + audio::testing::TuneMp3(0.5));
    const audio::LoadedSound sound(module);
    const std::unique_ptr<audio::Player> player = sound.MakePlayer({});
    player->Stop();
    EXPECT_EQ(player->Status().state, PlayState::Idle);
    // Stopping an idle player has nothing to do in the module, so making the loader, making a
    // player and stopping it must all leave the file unmapped. Reading tags is then the first call
    // that needs its code.
    EXPECT_FALSE(IsMapped(module)) << "made and stopped a player that never played";

    const std::optional<audio::SongTags> tags = sound.ReadId3v2Tags(song);
    EXPECT_TRUE(IsMapped(module));
    ASSERT_TRUE(tags.has_value());
    EXPECT_EQ(tags->title, "Title");
    EXPECT_EQ(tags->artist, "Artist");
}

TEST_F(LoadedSoundTest, ChecksPlaysAndChangesGainThroughTheModule)
{
    const std::string tune = Written("tune.mp3", audio::testing::TuneMp3(1.0));
    const audio::LoadedSound sound(SOUND_MODULE);

    const std::atomic<bool> abandon{false};
    audio::CheckProgress progress{0};
    const audio::FileCheck check = sound.CheckFile(tune, abandon, &progress);
    EXPECT_EQ(check.verdict, audio::Verdict::Plays) << check.problem;
    // Progress above zero shows that the caller's counter was handed through to the code in the
    // module.
    EXPECT_GT(progress.load(), 0.0F);
    ASSERT_TRUE(check.format.has_value());
    EXPECT_EQ(check.format->sampleRate, 44100);
    ASSERT_TRUE(check.loudness.has_value());

    // Only borrowed: the player owns the output through the unique_ptr returned below, so this may
    // be used only while the player lives. It stays null until the player asks for an output.
    RecordingOutput* output = nullptr;
    const std::unique_ptr<audio::Player> player = sound.MakePlayer([&output] {
        auto made = std::make_unique<RecordingOutput>();
        output = made.get();
        return made;
    });
    player->Play(tune);
    ASSERT_TRUE(WaitForEnd(*player));
    EXPECT_EQ(player->Status().state, PlayState::Finished) << player->Status().problemText;
    ASSERT_NE(output, nullptr);
    ASSERT_EQ(output->Recordings().size(), 1U);
    EXPECT_TRUE(output->Recordings()[0].drained);
    // Sample for sample what libmpg123 decodes, so nothing was lost, repeated or altered between
    // the module and the output.
    EXPECT_EQ(output->Recordings()[0].samples, audio::testing::DecodedSamples(tune));

    // The code linked into the test is the reference for the module. The comparison after it shows
    // that two steps do change the file's bytes.
    EXPECT_EQ(GainedBytes(sound, tune, 2), GainedBytes(audio::BuiltInSound(), tune, 2));
    EXPECT_NE(GainedBytes(sound, tune, 2), std::optional<std::string>(testsupport::ReadBytes(tune)));
    EXPECT_EQ(sound.GainStepsFor(-20.0, -10.0, -14.0), audio::BuiltInSound().GainStepsFor(-20.0, -10.0, -14.0));
}

// The converter is a module of its own beside the sound module's file, loaded only when
// a check meets a song the game will not play, or a conversion is asked for; without
// it such a file is no song, and a conversion says why it cannot be.
TEST_F(LoadedSoundTest, TheConverterModuleLoadsOnlyForSongsAndConvertsThroughIt)
{
    const std::string tune = Written("tune.mp3", audio::testing::TuneMp3(0.5));
    const std::string wav = Written("song.wav", audio::testing::WavFile(demo::Tune(1, 44100, 2)));
    const std::string folder = scratch_.In("modules");
    std::filesystem::create_directory(folder);
    const std::string module = folder + "/sound.so";
    // Only the name is worked out here. The file is copied in later, so the first half runs with
    // no converter beside the sound module.
    const std::string converter = folder + "/" + std::filesystem::path(CONVERTER_MODULE).filename().string();
    std::filesystem::copy_file(SOUND_MODULE, module);
    const std::atomic<bool> abandon{false};
    audio::ConversionTarget target;
    target.form.sampleRate = 44100;
    target.form.mode = audio::ChannelMode::JointStereo;
    target.form.channels = 2;
    target.form.kbps = 128;
    std::string copy;
    const auto convert = [&](const audio::Sound& sound) {
        // The lambda serves two conversions, and the second must not be appended to whatever the
        // first delivered.
        copy.clear();
        return sound.ConvertSong(
            wav, target,
            [&copy](const char* bytes, std::size_t count) {
                copy.append(bytes, count);
                return true;
            },
            [&copy](std::uint64_t offset, const char* bytes, std::size_t count) {
                // Writes over bytes already delivered, count for count, so the length stays the
                // same. An offset beyond the end would make replace throw.
                copy.replace(offset, count, bytes, count);
                return true;
            },
            nullptr, abandon);
    };
    {
        const audio::LoadedSound alone(module);
        const audio::FileCheck check = alone.CheckFile(wav, abandon, nullptr);
        EXPECT_EQ(check.verdict, audio::Verdict::NotMpegAudio);
        EXPECT_FALSE(check.song.has_value());
        const audio::Conversion conversion = convert(alone);
        EXPECT_FALSE(conversion.complete);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix; the words after the bracket are left open.
        EXPECT_EQ(conversion.problem.rfind("the converter module cannot be loaded (", 0), 0u) << conversion.problem;
    }

    std::filesystem::remove(module);
    // A new file name makes the linker map a fresh module, so nothing the first one remembers of
    // its missing converter can carry over.
    const std::string second = folder + "/sound-beside-its-converter.so";
    std::filesystem::copy_file(SOUND_MODULE, second);
    std::filesystem::copy_file(CONVERTER_MODULE, converter);
    const audio::LoadedSound sound(second);
    EXPECT_EQ(sound.CheckFile(tune, abandon, nullptr).verdict, audio::Verdict::Plays);
    // Must come before the WAV is checked, which loads the converter.
    EXPECT_FALSE(IsMapped(converter)) << "loaded for an MP3 the game plays";
    const audio::FileCheck check = sound.CheckFile(wav, abandon, nullptr);
    EXPECT_TRUE(IsMapped(converter));
    ASSERT_TRUE(check.song.has_value());
    EXPECT_EQ(check.song->sampleRate, 44100);
    const audio::Conversion conversion = convert(sound);
    ASSERT_TRUE(conversion.complete) << conversion.problem;
    const std::string converted = Written("converted.mus", copy);
    // The code linked into the test, not the module that made the copy, judges whether the result
    // plays.
    EXPECT_EQ(audio::CheckFile(converted, abandon).verdict, audio::Verdict::Plays);
}

TEST_F(LoadedSoundTest, AModuleThatCannotBeLoadedFailsEachCallWithTheReason)
{
    const std::string tune = Written("tune.mp3", audio::testing::TuneMp3(0.3));
    // Three ways to fail: no file at all, a file the linker refuses, and a genuine library that
    // the linker accepts but that is not this program's sound module.
    const struct {
        const char* what;
        std::string module;
        const char* reason;  // part of the loader's words
    } cases[] = {
        {"missing", scratch_.In("no-such-module.so"), "no-such-module.so"},
        {"not a library", Written("text.so", "not a shared library\n"), "text.so"},
        {"a library of others", "libmpg123.so.0", "no sound module of this program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const audio::LoadedSound sound(c.module);
        EXPECT_EQ(sound.Module(), nullptr);
        EXPECT_NE(sound.Problem().find("the sound module cannot be loaded"), std::string::npos) << sound.Problem();
        EXPECT_NE(sound.Problem().find(c.reason), std::string::npos) << sound.Problem();

        const std::atomic<bool> abandon{false};
        const audio::FileCheck check = sound.CheckFile(tune, abandon, nullptr);
        // A verdict of its own, apart from Unreadable: the song was never looked at, so nothing is
        // said against it.
        EXPECT_EQ(check.verdict, audio::Verdict::NotChecked);
        EXPECT_EQ(check.problem, sound.Problem());
        EXPECT_FALSE(sound.ReadId3v2Tags(tune).has_value());
        const std::atomic<bool> keepGoing{false};
        const audio::GainWriting gained = sound.WriteWithGain(
            tune, 1, [](const char*, std::size_t) { return true; }, nullptr, keepGoing);
        EXPECT_FALSE(gained.complete);
        EXPECT_EQ(gained.problem, sound.Problem());
        // A plain number has no room for a reason, so without a module the answer is no steps,
        // which leaves the gain alone.
        EXPECT_EQ(sound.GainStepsFor(-20.0, -10.0, -14.0), 0);

        // A player is handed out even now; the failure shows only when it is told to play, in the
        // same status as other playing problems.
        const std::unique_ptr<audio::Player> player = sound.MakePlayer({});
        player->Play(tune);
        const audio::PlayStatus failed = player->Status();
        EXPECT_EQ(failed.state, PlayState::Failed);
        EXPECT_EQ(failed.path, tune);
        EXPECT_EQ(failed.problem, audio::PlayProblem::NoSound);
        EXPECT_EQ(failed.problemText, sound.Problem());
        // Stopping clears the failure, so the player does not stay stuck in it.
        player->Stop();
        EXPECT_EQ(player->Status().state, PlayState::Idle);
    }
}

TEST_F(LoadedSoundTest, CallsFromManyThreadsLoadTheModuleOnce)
{
    const std::string song = Written("song.mp3", audio::testing::Id3v2Tag(4, "T", "A") + audio::testing::TuneMp3(0.2));
    // A copy of its own ensures that the threads below race for a first load instead of finding
    // the module already there.
    const audio::LoadedSound sound(OwnModule());
    std::vector<std::thread> threads;
    std::atomic<int> read{0};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] { read += sound.ReadId3v2Tags(song).has_value() ? 1 : 0; });
    for (std::thread& thread : threads)
        thread.join();
    // A thread adds one only if it got the tags, so eight means that none of them met a module
    // still being loaded.
    EXPECT_EQ(read, 8);
}

// A player of the module whose sound server froze leaves its output thread inside
// the call when it goes, and then the loader goes too, as at the program's end: the
// module stays mapped, and the thread runs its code to the end once the call returns.
TEST_F(LoadedSoundTest, AThreadLeftInAFrozenOutputOutlivesTheLoader)
{
    const std::string module = OwnModule();
    const std::string tune = Written("tune.mp3", audio::testing::TuneMp3(1.0));
    // Shared, because the server is used again after the player that was given its outputs has
    // gone.
    const auto server = std::make_shared<FrozenServer>(HeldCall::Write);
    {
        // Declared before the player and so destroyed after it, the order a program has to keep as
        // well.
        const audio::LoadedSound sound(module);
        const std::unique_ptr<audio::Player> player = sound.MakePlayer(FrozenServer::Outputs(server));
        player->Play(tune);
        // Without this wait the player could go before its thread had entered the write, and
        // nothing would be left behind to test.
        ASSERT_TRUE(server->WaitUntilHolding(1, Patience));
    }
    EXPECT_TRUE(IsMapped(module));
    server->Thaw();
    // The thread returns from the held call into the module's code; had that been unmapped, the
    // process would crash here.
    EXPECT_TRUE(server->WaitUntilNoOutputIsLeft(Patience));
}

// The process ends with such a thread still inside the call, its static objects going
// as the program's do, the loader among them.
TEST_F(LoadedSoundTest, TheProcessEndsWithAThreadLeftInAFrozenOutput)
{
    const std::string tune = Written("tune.mp3", audio::testing::TuneMp3(1.0));
    // The block runs in a child process. There std::exit destroys the static loader but not the
    // locals, so the server stays while the thread is still held. If the thread never gets held,
    // _Exit(2) leaves at once with a code that cannot be mistaken for success.
    EXPECT_EXIT(
        {
            const auto server = std::make_shared<FrozenServer>(HeldCall::Write);
            static const audio::LoadedSound sound(SOUND_MODULE);
            {
                const std::unique_ptr<audio::Player> player = sound.MakePlayer(FrozenServer::Outputs(server));
                player->Play(tune);
                if (!server->WaitUntilHolding(1, Patience))
                    std::_Exit(2);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
