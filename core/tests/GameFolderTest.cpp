/*
 * Checks how a typed game folder leads to its music folder and which folders count as the game's.
 * Each fixture test starts from a fresh demo game in a scratch folder, and the path of its music
 * folder is the one form that other spellings must arrive at. The tests then add or remove files
 * and read the folder again, because a CatalogueNames knows only the names it was given. The last
 * test needs no files: it checks the bare path arithmetic of MusicFolderOf.
 */
#include "core/GameFolder.h"

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "core/CatalogueNames.h"
#include "core/TrackCatalogue.h"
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
        game_ = scratch_.Path() + Sep + "Zorvan3";
        // The maker returns the music folder's path; the first test checks its exact form before
        // others rely on it.
        music_ = demo::MakeDemoGame(game_, 512);
    }

    // The paths the track list gives for the files of the music folder.
    std::vector<std::string> ListedTracks() const
    {
        // Joins music_ with the bare file name, so the paths carry the folder in exactly the
        // spelling that the catalogue lookup compares.
        std::vector<std::string> paths;
        // u8path reads the text as UTF-8 on any system; a plain string would be taken in the local
        // code page on Windows.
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
    EXPECT_EQ(core::MusicFolderOfGame(game_), music_);

    const std::vector<std::string> listed = ListedTracks();
    // Without the count an empty folder would pass, as the loop below would then check nothing.
    ASSERT_EQ(listed.size(), core::TrackCount);
    const core::CatalogueNames names = core::CatalogueNames::Read(music_);
    for (const auto& path : listed)
        EXPECT_NE(names.RowOfTrack(path), nullptr) << path;
}

TEST_F(GameFolderTest, OtherSpellingsOfTheGameFolderStillMatchTheCatalogue)
{
    // The last two spellings are relative and lead to the game only from inside the scratch
    // folder.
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
        const std::optional<std::string> musicDir = core::MusicFolderOfGame(typed);
        // Stops the test before the optional is dereferenced, which would be undefined for an
        // empty one.
        ASSERT_TRUE(musicDir.has_value()) << typed;
        EXPECT_EQ(*musicDir, music_) << typed;
        // Shows why the spelling must be normalised: RowOfTrack compares byte for byte, so a
        // leftover "." or doubled separator in the folder would find no row.
        EXPECT_EQ(core::CatalogueNames::Read(*musicDir).RowOfTrack(music_ + Sep + "tovi.mus"), &core::ProbeTrack())
            << typed;
    }
}

TEST_F(GameFolderTest, AFolderWithoutTheExecutableHasNoMusicFolder)
{
    const std::string noGame = scratch_.Path() + Sep + "NoGame";
    fs::create_directories(fs::u8path(noGame + Sep + "Zorvan3.exe"));  // a folder, not the executable

    // Three ways to have no executable: a folder bearing its name, a game folder that does not
    // exist, and no text at all.
    const std::string rejected[] = {noGame, scratch_.Path() + Sep + "missing", ""};
    for (const auto& typed : rejected)
        EXPECT_EQ(core::MusicFolderOfGame(typed), std::nullopt) << typed;
}

TEST_F(GameFolderTest, AcceptsTheExecutableInAnyCaseEvenWithoutAMusicFolder)
{
    // As Windows and Wine start it: a game copied from a Windows disc has ZORVAN3.EXE.
    for (const std::string executable : {"Zorvan3.exe", "ZORVAN3.EXE", "zorvan3.exe"}) {
        // The name of the executable goes into the folder's name to tell the cases apart.
        const std::string bare = scratch_.Path() + Sep + "Bare " + executable;
        fs::create_directory(fs::u8path(bare));
        WriteBytes(bare + Sep + executable, "MZ");

        EXPECT_TRUE(core::HoldsGameExecutable(bare)) << executable;
        // The data folder was never made: the path is composed from the game folder, and only the
        // executable has to exist.
        EXPECT_EQ(core::MusicFolderOfGame(bare), bare + Sep + "data" + Sep + "music") << executable;
    }
}

TEST_F(GameFolderTest, BackupMarkerIsTheFileElbiBakInTheMusicFolder)
{
    const std::string marker = music_ + Sep + "elbi.bak";
    // Reads the folder anew at each call. Names kept from the first read would miss the files made
    // and removed in between.
    const auto markerExists = [this] { return core::BackupMarkerExists(core::CatalogueNames::Read(music_)); };
    EXPECT_FALSE(markerExists());

    fs::create_directory(fs::u8path(marker));
    EXPECT_FALSE(markerExists()) << "a folder named elbi.bak is no backup";
    // The folder has to go first, or the file of the same name below could not be written.
    fs::remove(fs::u8path(marker));

    WriteBytes(marker, "backup");
    EXPECT_TRUE(markerExists());

    WriteBytes(music_ + Sep + "tovi.bak", "backup");
    fs::remove(fs::u8path(marker));
    EXPECT_FALSE(markerExists()) << "only row 13's copy marks a backup";

    // Found as the game finds it, whatever its case.
    WriteBytes(music_ + Sep + "ELBI.BAK", "backup");
    // The small-letter marker was removed above, so this answer rests on ELBI.BAK alone.
    EXPECT_TRUE(markerExists());
}

TEST(MusicFolderOfTest, IsTheNormalisedDataMusicFolder)
{
    // The root of the current folder, "/" or a drive such as "C:\", keeps the spellings absolute
    // on either kind of system.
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
    // Empty text counts as the root and not as the current folder. MusicFolderOfGame refuses the
    // same text, because it also asks for the executable.
    EXPECT_EQ(core::MusicFolderOf(""), root + "data" + Sep + "music");
}

}  // namespace
