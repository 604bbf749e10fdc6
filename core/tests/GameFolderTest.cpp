#include "core/GameFolder.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/TrackCatalogue.h"
#include "core/WorkingState.h"
#include "platform/Paths.h"
#include "testsupport/CurrentFolder.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"
#include "tools/DemoGame.h"

namespace fs = std::filesystem;

namespace {

using testsupport::CurrentFolder;
using testsupport::WriteBytes;

const std::string Sep(1, platform::PathDelim);

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::ClearWorkingState();
        game_ = scratch_.Path() + Sep + "Zorvan3";
        music_ = demo::MakeDemoGame(game_, 512);
    }
    void TearDown() override { core::ClearWorkingState(); }

    // The paths the track list gives for the files of the music folder.
    std::vector<std::string> ListedTracks() const
    {
        std::vector<std::string> paths;
        for (const auto& entry : fs::directory_iterator(fs::u8path(music_)))
            paths.push_back(music_ + Sep + entry.path().filename().u8string());
        return paths;
    }

    testsupport::ScratchFolder scratch_;
    std::string game_;
    std::string music_;
};

TEST_F(GameFolderTest, AcceptsTheGameFolderAndItsTracksMatchTheCatalogue)
{
    EXPECT_EQ(music_, game_ + Sep + "data" + Sep + "music");
    EXPECT_TRUE(core::AcceptGameFolder(game_));
    EXPECT_EQ(core::GameDir, game_);
    EXPECT_EQ(core::MusicDir, music_);

    const std::vector<std::string> listed = ListedTracks();
    ASSERT_EQ(listed.size(), core::TrackCount);
    for (const auto& path : listed)
        EXPECT_NE(core::FindTrackByPath(path), nullptr) << path;
}

TEST_F(GameFolderTest, OtherSpellingsOfTheGameFolderStillMatchTheCatalogue)
{
    const CurrentFolder inScratch(scratch_.Path());
    const std::string spellings[] = {
        game_ + Sep,
        game_ + Sep + Sep,
        scratch_.Path() + Sep + Sep + "Zorvan3",
        scratch_.Path() + Sep + "." + Sep + "Zorvan3",
        game_ + Sep + "data" + Sep + "..",
        "Zorvan3",
        "." + Sep + "Zorvan3" + Sep,
    };
    for (const auto& typed : spellings) {
        core::ClearWorkingState();
        EXPECT_TRUE(core::AcceptGameFolder(typed)) << typed;
        EXPECT_EQ(core::GameDir, typed);
        EXPECT_EQ(core::MusicDir, music_) << typed;
        EXPECT_EQ(core::FindTrackByPath(music_ + Sep + "tovi.mus"), &core::ProbeTrack()) << typed;
    }
}

TEST_F(GameFolderTest, ARejectedFolderKeepsTheLastAcceptedMusicFolder)
{
    const std::string noGame = scratch_.Path() + Sep + "NoGame";
    fs::create_directories(fs::u8path(noGame + Sep + "Zorvan3.exe"));  // a folder, not the executable

    EXPECT_FALSE(core::AcceptGameFolder(noGame));
    EXPECT_EQ(core::GameDir, noGame);
    EXPECT_EQ(core::MusicDir, "");

    ASSERT_TRUE(core::AcceptGameFolder(game_));
    const std::string rejected[] = {noGame, scratch_.Path() + Sep + "missing", ""};
    for (const auto& typed : rejected) {
        EXPECT_FALSE(core::AcceptGameFolder(typed)) << typed;
        EXPECT_EQ(core::GameDir, typed);
        EXPECT_EQ(core::MusicDir, music_);
    }
}

TEST_F(GameFolderTest, AcceptsTheExecutableEvenWithoutAMusicFolder)
{
    const std::string bare = scratch_.Path() + Sep + "Bare";
    fs::create_directory(fs::u8path(bare));
    WriteBytes(bare + Sep + "Zorvan3.exe", "MZ");

    EXPECT_TRUE(core::HoldsGameExecutable(bare));
    EXPECT_TRUE(core::AcceptGameFolder(bare));
    EXPECT_EQ(core::MusicDir, bare + Sep + "data" + Sep + "music");
}

TEST_F(GameFolderTest, BackupMarkerIsTheFileElbiBakInTheMusicFolder)
{
    ASSERT_TRUE(core::AcceptGameFolder(game_));
    const std::string marker = music_ + Sep + "elbi.bak";
    EXPECT_FALSE(core::BackupMarkerExists());

    fs::create_directory(fs::u8path(marker));
    EXPECT_FALSE(core::BackupMarkerExists()) << "a folder named elbi.bak is no backup";
    fs::remove(fs::u8path(marker));

    WriteBytes(marker, "backup");
    EXPECT_TRUE(core::BackupMarkerExists());

    WriteBytes(music_ + Sep + "tovi.bak", "backup");
    fs::remove(fs::u8path(marker));
    EXPECT_FALSE(core::BackupMarkerExists()) << "only row 13's copy marks a backup";
}

TEST(MusicFolderOfTest, IsTheNormalisedDataMusicFolder)
{
    const std::string root = fs::current_path().root_path().u8string();
    const std::string expected = root + "Games" + Sep + "Zorvan 3" + Sep + "data" + Sep + "music";
    const std::string spellings[] = {
        root + "Games" + Sep + "Zorvan 3",
        root + "Games" + Sep + "Zorvan 3" + Sep,
        root + "Games" + Sep + Sep + "Zorvan 3",
        root + "Games" + Sep + "." + Sep + "Zorvan 3",
    };
    for (const auto& gameDir : spellings)
        EXPECT_EQ(core::MusicFolderOf(gameDir), expected) << gameDir;
    EXPECT_EQ(core::MusicFolderOf(""), root + "data" + Sep + "music");
}

}  // namespace
