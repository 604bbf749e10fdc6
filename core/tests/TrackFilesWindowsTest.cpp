// Backup, restore and switching on Windows: a game folder whose name no ANSI code
// page holds, a game at the root of a drive, and tracks that Windows will not let
// go: marked read-only, or held open by another program such as the game itself.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "TrackFilesFixture.h"
#include "core/GameFolder.h"
#include "core/TrackCatalogue.h"
#include "core/TrackFiles.h"
#include "platform/FileHandle.h"
#include "platform/FileServices.h"

namespace {

using namespace trackfiles_test;
using core::TrackTable;
namespace fs = std::filesystem;

// Runs core's backup, restore and switch calls on real files in a scratch folder and compares the
// bytes of the tracks and their backups. Each test first builds a game; musicDir_ then names the
// folder that the core calls and the Music helper work on, so a test that reaches its game by
// another path sets it anew. Paths stay UTF-8 strings, and Wide turns them into UTF-16 only where
// a test calls Windows itself. File locks and the drive letter last as long as the objects that
// own them, while read-only marks are taken off by hand.
std::wstring Wide(const std::string& utf8)
{
    return fs::u8path(utf8).wstring();
}

class TrackFilesWindowsTest : public TrackFilesFixture {
protected:
    // A game backed up and then switched track by track.
    void MakeBackedUpAndSwitchedGame()
    {
        MakeGame();
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this
        // helper.
        ASSERT_TRUE(core::BackUpTracks(musicDir_, [] {}).missing.empty());
        // Switching comes after the backup, so the .bak files keep the first content and no track
        // matches its copy until a restore.
        for (const auto& entry : TrackTable)
            demo::WriteTaggedFile(Music(MusName(entry)), "Switched song", "Switched artist", 3000);
    }

    // The stems whose track holds its backup copy's content.
    std::set<std::string> RestoredStems() const
    {
        // Only content is compared, so a track that was never switched would count as restored
        // too.
        std::set<std::string> stems;
        for (const auto& entry : TrackTable)
            if (ReadBytes(Music(MusName(entry))) == ReadBytes(Music(BakName(entry))))
                stems.insert(std::string(entry.stem));
        return stems;
    }

    static std::set<std::string> EveryStemBut(const std::string& stem)
    {
        std::set<std::string> stems;
        for (const auto& entry : TrackTable)
            if (entry.stem != stem)
                stems.insert(std::string(entry.stem));
        return stems;
    }

    // `share` is what other openers may still do while the returned handle lives: FILE_SHARE_READ
    // lets them read but not write or delete, 0 refuses all three. The caller keeps the handle for
    // as long as the lock is needed and checks IsOpen first.
    platform::FileHandle HoldOpen(const std::string& name, DWORD share) const
    {
        return platform::FileHandle(CreateFileW(Wide(Music(name)).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    }
};

TEST_F(TrackFilesWindowsTest, AGameFolderNamedOutsideTheAnsiCodePageIsBackedUpAndRestored)
{
    // Adding a u8 literal to a std::string compiles up to C++17; from C++20 on such literals are
    // char8_t.
    const std::string game = scratch_.Path() + u8"\\Игры 曲 ♫\\Zorvan3";
    const std::string music = demo::MakeDemoGame(game, 2048);
    // Read before the backup, so that the checks at the end compare with the first content and not
    // merely the track with its copy.
    std::map<std::string, std::string> original;
    for (const auto& entry : TrackTable)
        original[MusName(entry)] = ReadBytes(music + "\\" + MusName(entry));

    EXPECT_EQ(core::MusicFolderOfGame(game), music);
    musicDir_ = music;
    EXPECT_TRUE(core::BackUpTracks(musicDir_, [] {}).missing.empty());
    for (const auto& entry : TrackTable)
        demo::WriteTaggedFile(Music(MusName(entry)), "Switched song", "Switched artist", 3000);
    EXPECT_TRUE(core::RestoreTracks(musicDir_).empty());

    for (const auto& entry : TrackTable) {
        EXPECT_EQ(ReadBytes(Music(MusName(entry))), original[MusName(entry)]) << entry.stem;
        EXPECT_EQ(ReadBytes(Music(BakName(entry))), original[MusName(entry)]) << entry.stem;
    }
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(TrackFilesWindowsTest, TracksWindowsWillNotLetGoAreReportedAndKeptWhileTheOthersAreRestored)
{
    MakeBackedUpAndSwitchedGame();
    const std::string switched = ReadBytes(Music("hume.mus"));
    {
        // The block ends this lock before the second restore below, which must find hume.mus free.
        const platform::FileHandle playing = HoldOpen("hume.mus", FILE_SHARE_READ);
        ASSERT_TRUE(playing.IsOpen());
        EXPECT_EQ(Lines(core::RestoreTracks(musicDir_)), Text{"hume.mus - access denied"});
    }
    EXPECT_EQ(ReadBytes(Music("hume.mus")), switched);
    EXPECT_EQ(RestoredStems(), EveryStemBut("hume"));

    // The first restore brought vunt.mus back, so it is switched again to differ from its copy.
    demo::WriteTaggedFile(Music("vunt.mus"), "Switched again", "Switched artist", 3000);
    const std::string readOnly = ReadBytes(Music("vunt.mus"));
    ASSERT_TRUE(SetFileAttributesW(Wide(Music("vunt.mus")).c_str(), FILE_ATTRIBUTE_READONLY));
    // Only vunt.mus is reported: hume.mus, refused in the first round, is restored in this one.
    EXPECT_EQ(Lines(core::RestoreTracks(musicDir_)), Text{"vunt.mus - access denied"});
    EXPECT_EQ(ReadBytes(Music("vunt.mus")), readOnly);
    EXPECT_EQ(RestoredStems(), EveryStemBut("vunt"));
    // Windows does not delete a file marked read-only, so the mark comes off again.
    SetFileAttributesW(Wide(Music("vunt.mus")).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(TrackFilesWindowsTest, BackUpNamesATrackAnotherProgramHoldsLockedAndCopiesTheOthers)
{
    MakeGame();
    // With nothing shared even reading is refused, so the backup cannot open its source.
    const platform::FileHandle locked = HoldOpen("hume.mus", 0);
    ASSERT_TRUE(locked.IsOpen());

    const core::BackupOutcome outcome = core::BackUpTracks(musicDir_, [] {});
    EXPECT_TRUE(outcome.probeFound);
    // `missing` also lists a track that exists but could not be copied, with the reason.
    EXPECT_EQ(Lines(outcome.missing), Text{"hume.mus - access denied"});
    EXPECT_FALSE(Exists("hume.bak"));
    for (const auto& entry : TrackTable) {
        if (entry.stem != "hume") {
            EXPECT_TRUE(Exists(BakName(entry))) << entry.stem;
        }
    }
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(TrackFilesWindowsTest, SwitchTrackTakesAnMp3NamedOutsideTheAnsiCodePage)
{
    MakeGame();
    const std::string chosen = scratch_.Path() + u8"\\Ёлка – 曲.mp3";
    demo::WriteTaggedFile(chosen, "Chosen song", "Chosen artist", 10000);
    // A plain Windows file copy carries the read-only mark along, so a marked source shows whether
    // the switched track is free of it.
    ASSERT_TRUE(SetFileAttributesW(Wide(chosen).c_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_TRUE(Switched(core::SwitchTrack(chosen, Music("yarl.mus"))));
    EXPECT_EQ(ReadBytes(Music("yarl.mus")), ReadBytes(chosen));
    // GetFileAttributesW returns a value with all bits set on failure, so a track that is not
    // there fails this check too.
    EXPECT_FALSE(GetFileAttributesW(Wide(Music("yarl.mus")).c_str()) & FILE_ATTRIBUTE_READONLY)
        << "the track must stay writable for the next switch";
    SetFileAttributesW(Wide(chosen).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A drive letter of the test's own for its game folder, as "subst" makes one.
class SubstitutedDrive {
public:
    explicit SubstitutedDrive(const std::string& folder) : target_(Wide(folder))
    {
        // Tries Q: down to H: and stops at the first letter that has no root and accepts the
        // definition; if none does, name_ stays empty.
        for (wchar_t letter = L'Q'; letter >= L'H' && name_.empty(); --letter) {
            const std::wstring drive{letter, L':'};
            if (GetDriveTypeW((drive + L"\\").c_str()) == DRIVE_NO_ROOT_DIR &&
                DefineDosDeviceW(0, drive.c_str(), target_.c_str()))
                name_ = drive;
        }
    }
    ~SubstitutedDrive()
    {
        // The exact match removes only the definition that leads to target_, not another one made
        // for the same letter.
        if (!name_.empty())
            DefineDosDeviceW(DDD_EXACT_MATCH_ON_REMOVE | DDD_REMOVE_DEFINITION, name_.c_str(), target_.c_str());
    }
    // A copy would remove the drive letter while the first object still uses it.
    SubstitutedDrive(const SubstitutedDrive&) = delete;
    SubstitutedDrive& operator=(const SubstitutedDrive&) = delete;

    // "Q:" or empty when no letter could be had.
    std::string Name() const { return fs::path(name_).u8string(); }

private:
    std::wstring target_;
    std::wstring name_;
};

TEST_F(TrackFilesWindowsTest, AGameAtTheRootOfADriveWrittenWithItsSeparator)
{
    MakeGame();
    // Lives to the end of the test body, since every path below goes through its letter.
    const SubstitutedDrive drive(GameFolder());
    if (drive.Name().empty())
        GTEST_SKIP() << "no drive letter could be given to the game folder here";
    const std::string root = drive.Name() + "\\";
    if (!platform::FileExists(root + "Zorvan3.exe"))
        GTEST_SKIP() << "the system does not open files through a drive letter made at run time (Wine reads "
                        "its drives from its prefix)";

    const std::optional<std::string> musicDir = core::MusicFolderOfGame(root);
    ASSERT_TRUE(musicDir.has_value());
    // The separator at the end of the root must not be doubled: "Q:\" gives "Q:\data\music".
    EXPECT_EQ(*musicDir, drive.Name() + "\\data\\music");
    musicDir_ = *musicDir;
    EXPECT_TRUE(core::BackUpTracks(musicDir_, [] {}).missing.empty());
    EXPECT_TRUE(core::RestoreTracks(musicDir_).empty());
    EXPECT_TRUE(Exists("tovi.bak"));
}

}  // namespace
