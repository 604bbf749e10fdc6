// A conversion killed at any moment of its run leaves the track it replaces old or
// new, never partial: the converted song reaches the track by the atomic road of
// every write, its head written last.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "audio/convert/SongConversion.h"
#include "audio/testing/SoundFiles.h"
#include "testsupport/FileBytes.h"
#include "testsupport/KilledChild.h"
#include "testsupport/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

const std::atomic<bool> NotAbandoned{false};

audio::ConversionTarget TrackTarget(std::optional<double> loudness)
{
    audio::StreamFormat form;
    form.sampleRate = 44100;
    form.mode = audio::ChannelMode::JointStereo;
    form.channels = 2;
    form.kbps = 128;
    return {form, loudness};
}

// The song converted over the track; whether it is in place.
bool ConvertOver(const std::string& song, const std::string& track, const audio::ConversionTarget& target)
{
    return platform::MakeFileReplace(
               [&](const platform::ByteWriter& write, const platform::ByteRewriter& rewrite) {
                   return audio::ConvertSong(song, target, write, rewrite, nullptr, NotAbandoned).complete;
               },
               track)
        .placed;
}

// The runs are few and the song short for the test run; the soak command asks for
// many runs on longer songs through the environment.
TEST(ConversionKilledMidwayTest, LeavesTheTrackOldOrNewAndNeverMissing)
{
    const int runs = testsupport::FromEnvironment("ZMC_KILL_RUNS", 10);
    const int seconds = 10 * testsupport::FromEnvironment("ZMC_KILL_TRACK_MIB", 2);
    testsupport::ScratchFolder scratch;
    const std::string song = audio::testing::FfmpegSong(
        scratch.Path(), "song.flac",
        "0.2*sin(2*PI*440*t)|0.2*sin(2*PI*554*t):c=stereo:s=48000:d=" + std::to_string(seconds), "-c:a flac");
    if (song.empty())
        GTEST_SKIP() << "Debian's ffmpeg command is not installed to make the song";
    fs::create_directory(scratch.In("music"));
    const std::string track = scratch.In("music/yarl.mus");
    const std::string old = audio::testing::TuneMp3(3);
    unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    RecordProperty("seed", std::to_string(seed));

    int interrupted = 0;
    for (const std::optional<double> loudness : {std::optional<double>(), std::optional<double>(-14)}) {
        const audio::ConversionTarget target = TrackTarget(loudness);
        testsupport::WriteBytes(track, old);
        ASSERT_TRUE(ConvertOver(song, track, target));
        const std::string converted = testsupport::ReadBytes(track);
        testsupport::WriteBytes(track, old);
        const testsupport::Microseconds runTime = testsupport::ChildRunTime([&] { ConvertOver(song, track, target); });
        std::uniform_int_distribution<testsupport::Microseconds::rep> delay(0, runTime.count());
        for (int run = 0; run < runs; ++run) {
            testsupport::WriteBytes(track, old);
            const testsupport::Microseconds after(delay(random));
            SCOPED_TRACE("killed after " + std::to_string(after.count()) + " us of " + std::to_string(runTime.count()));
            interrupted += testsupport::RunAndKill([&] { ConvertOver(song, track, target); }, after);
            ASSERT_TRUE(fs::exists(track));
            const std::string content = testsupport::ReadBytes(track);
            EXPECT_TRUE(content == old || content == converted) << "the track holds " << content.size() << " bytes";
            for (const auto& entry : fs::directory_iterator(scratch.In("music")))
                if (entry.path().filename() != "yarl.mus")
                    fs::remove(entry.path());  // what a killed write leaves: its temporary file
        }
    }
    EXPECT_GT(interrupted, 0) << "no run was killed before it finished";
    std::cout << "[kills] Insert with conversion: " << 2 * runs << " kills, " << interrupted
              << " before the end, songs of " << seconds << " s (plain and matched), seed " << seed
              << "; after each: the track its old content or the whole converted song, never missing" << std::endl;
}

}  // namespace
