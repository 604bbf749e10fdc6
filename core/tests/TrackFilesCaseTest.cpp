// Backup and restore in a game whose track names are in another case than the
// catalogue's: found as Windows and Wine find them, on every file system.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "TrackFilesFixture.h"
#include "core/CatalogueNames.h"
#include "core/GameFolder.h"
#include "core/TrackCatalogue.h"
#include "core/TrackFiles.h"
#include "testsupport/Respell.h"

namespace {

using namespace trackfiles_test;
using core::TrackTable;
namespace fs = std::filesystem;
using Names = std::set<std::string>;
using testsupport::HoldsBytes;

class TrackFilesCaseTest : public TrackFilesFixture {
protected:
    void SetUp() override
    {
        MakeGame();
        for (const auto& entry : TrackTable)
            original_[std::string(entry.stem)] = ReadBytes(Music(MusName(entry)));
    }

    void Rename(const std::string& from, const std::string& to) { testsupport::Respell(Music(from), Music(to)); }

    // Names that differ only in case are two files only where the file system tells
    // case apart, as Linux's own file systems do.
    bool TellsCaseApart() const
    {
        WriteBytes(Music("case.probe"), "");
        const bool apart = !fs::exists(fs::u8path(Music("CASE.PROBE")));
        fs::remove(fs::u8path(Music("case.probe")));
        return apart;
    }

    Names NamesNow() const { return AllEntryNames(musicDir_); }

    std::map<std::string, std::string> original_;
};

TEST_F(TrackFilesCaseTest, TracksInAnotherCaseAreBackedUpBesideThemAndRestoredUnderTheirOwnNames)
{
    Rename("tovi.mus", "TOVI.MUS");  // the probe
    Rename("ezzo.mus", "Ezzo.mus");
    Rename("hume.mus", "HUME.MUS");
    WriteBytes(Music("HUME.BAK"), "an earlier backup of hume");
    Names expected = NamesNow();

    const core::BackupOutcome backup = core::BackUpTracks(musicDir_, [] {});
    EXPECT_TRUE(backup.probeFound);
    EXPECT_EQ(Lines(backup.missing), Text{});
    // New copies are spelt as the catalogue spells them; the earlier one is kept.
    for (const auto& entry : TrackTable) {
        if (entry.stem != "hume")
            expected.insert(BakName(entry));
    }
    EXPECT_EQ(NamesNow(), expected);
    EXPECT_TRUE(HoldsBytes(Music("tovi.bak"), original_["tovi"]));
    EXPECT_TRUE(HoldsBytes(Music("ezzo.bak"), original_["ezzo"]));
    EXPECT_TRUE(HoldsBytes(Music("HUME.BAK"), "an earlier backup of hume"));

    for (const char* track : {"TOVI.MUS", "Ezzo.mus", "HUME.MUS"})
        WriteBytes(Music(track), "switched");
    EXPECT_TRUE(core::RestoreTracks(musicDir_).empty());
    EXPECT_EQ(NamesNow(), expected) << "every track is restored under its own name, none beside it";
    EXPECT_TRUE(HoldsBytes(Music("TOVI.MUS"), original_["tovi"]));
    EXPECT_TRUE(HoldsBytes(Music("Ezzo.mus"), original_["ezzo"]));
    EXPECT_TRUE(HoldsBytes(Music("HUME.MUS"), "an earlier backup of hume"));
    EXPECT_TRUE(core::BackupMarkerExists(core::CatalogueNames::Read(musicDir_)));
}

// Rows are named by the track's own name, as the user finds it in the folder.
TEST_F(TrackFilesCaseTest, ARowIsNamedByItsTracksOwnName)
{
    Rename("ezzo.mus", "EZZO.MUS");
    fs::create_directory(fs::u8path(Music("ezzo.bak")));
    EXPECT_EQ(Lines(core::BackUpTracks(musicDir_, [] {}).missing), (Text{"EZZO.MUS - not a regular file"}));
    EXPECT_EQ(Lines(core::RestoreTracks(musicDir_)), (Text{"EZZO.MUS - no backup copy"}));
}

TEST_F(TrackFilesCaseTest, TheExactNameWinsOverNamesInAnotherCase)
{
    if (!TellsCaseApart())
        GTEST_SKIP() << "this file system takes names in another case for the same file";
    WriteBytes(Music("TOVI.MUS"), "another file");
    WriteBytes(Music("ezzo.bak"), "the backup of ezzo");
    WriteBytes(Music("EZZO.BAK"), "another backup");

    EXPECT_EQ(Lines(core::BackUpTracks(musicDir_, [] {}).missing), Text{});
    EXPECT_TRUE(HoldsBytes(Music("tovi.bak"), original_["tovi"]));

    WriteBytes(Music("tovi.mus"), "switched");
    WriteBytes(Music("ezzo.mus"), "switched");
    EXPECT_EQ(Lines(core::RestoreTracks(musicDir_)), Text{});
    EXPECT_TRUE(HoldsBytes(Music("tovi.mus"), original_["tovi"]));
    EXPECT_TRUE(HoldsBytes(Music("ezzo.mus"), "the backup of ezzo"));
    EXPECT_TRUE(HoldsBytes(Music("TOVI.MUS"), "another file"));
    EXPECT_TRUE(HoldsBytes(Music("EZZO.BAK"), "another backup"));
}

// Two names that differ only in case, and neither exact: a system that tells case
// apart finds neither, Windows only one of them by chance. The row is left alone and
// the names are told, for the user to keep the right one.
TEST_F(TrackFilesCaseTest, RivalNamesLeaveTheirRowAloneAndAreNamed)
{
    if (!TellsCaseApart())
        GTEST_SKIP() << "this file system takes names in another case for the same file";
    Rename("hume.mus", "HUME.MUS");
    WriteBytes(Music("Hume.mus"), "a second hume");
    WriteBytes(Music("EZZO.BAK"), "one backup of ezzo");
    WriteBytes(Music("Ezzo.bak"), "another backup of ezzo");
    WriteBytes(Music("ELBI.BAK"), "one backup of elbi");
    WriteBytes(Music("elbI.bak"), "another backup of elbi");
    Names expected = NamesNow();

    const Text rivals = {"ezzo.mus - names differ only in case: EZZO.BAK, Ezzo.bak",
                         "hume.mus - names differ only in case: HUME.MUS, Hume.mus",
                         "elbi.mus - names differ only in case: ELBI.BAK, elbI.bak"};
    const core::BackupOutcome backup = core::BackUpTracks(musicDir_, [] {});
    EXPECT_TRUE(backup.probeFound);
    EXPECT_EQ(Lines(backup.missing), rivals);
    for (const auto& entry : TrackTable) {
        if (entry.stem != "ezzo" && entry.stem != "hume" && entry.stem != "elbi")
            expected.insert(BakName(entry));
    }
    EXPECT_EQ(NamesNow(), expected) << "no copy is made for a row whose names have rivals";
    EXPECT_FALSE(core::BackupMarkerExists(core::CatalogueNames::Read(musicDir_)));

    WriteBytes(Music("ezzo.mus"), "switched");
    EXPECT_EQ(Lines(core::RestoreTracks(musicDir_)), rivals);
    EXPECT_EQ(NamesNow(), expected) << "no track is restored beside its rivals";
    EXPECT_TRUE(HoldsBytes(Music("ezzo.mus"), "switched"));
    EXPECT_TRUE(HoldsBytes(Music("HUME.MUS"), original_["hume"]));
    EXPECT_TRUE(HoldsBytes(Music("Hume.mus"), "a second hume"));
    EXPECT_TRUE(HoldsBytes(Music("tovi.mus"), original_["tovi"]));
}

TEST_F(TrackFilesCaseTest, RivalProbesAreNamedAndNothingIsCopied)
{
    if (!TellsCaseApart())
        GTEST_SKIP() << "this file system takes names in another case for the same file";
    Rename("tovi.mus", "TOVI.MUS");
    WriteBytes(Music("Tovi.mus"), "a second tovi");
    const Names before = NamesNow();

    const core::BackupOutcome backup = core::BackUpTracks(musicDir_, [] {});
    EXPECT_FALSE(backup.probeFound);
    EXPECT_EQ(Lines(backup.missing), (Text{"tovi.mus - names differ only in case: TOVI.MUS, Tovi.mus"}));
    EXPECT_EQ(NamesNow(), before);
}

}  // namespace
