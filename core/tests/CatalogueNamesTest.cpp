/*
 * Checks how the names listed in a music folder are matched to the catalogue's rows, and which
 * paths come out of the match. The first test drives core::FindName alone on plain lists. The
 * fixture's tests build a CatalogueNames from a folder path and a list of names, then ask it in
 * both directions: from a row to its track or backup path, and from a path back to its row. Only
 * the last test touches the disk, where Read takes the names from a scratch folder.
 */
#include "core/CatalogueNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/TrackCatalogue.h"
#include "platform/Paths.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"

namespace {

using Names = std::vector<std::string>;

// A string and not a char, so that Sep + "games" joins text; a char added to a literal would move
// the literal's pointer instead.
const std::string Sep(1, platform::PathDelim);

TEST(FindNameTest, TheExactNameFirstElseTheOneNameThatDiffersOnlyInCase)
{
    const struct {
        const char* what;
        Names names;
        // The listed spelling when one name fits, else the spelling asked for, both when nothing
        // fits and when several names do.
        std::string name;
        // Filled only when no name is exact and two or more differ in case alone. Sorted by byte
        // value, so TOVI.MUS comes before Tovi.mus: 'O' is 0x4F, 'o' is 0x6F.
        Names rivals;
    } cases[] = {
        {"exact", {"ezzo.mus", "tovi.mus"}, "tovi.mus", {}},
        {"exact beside others in another case", {"TOVI.MUS", "tovi.mus", "Tovi.mus"}, "tovi.mus", {}},
        {"capitals", {"ezzo.mus", "TOVI.MUS"}, "TOVI.MUS", {}},
        {"mixed", {"tOvI.mUs"}, "tOvI.mUs", {}},
        {"none", {"tovi.bak", "tovi.mus.bak", "tovi.mu", "tovi.mus "}, "tovi.mus", {}},
        {"rivals, in byte order", {"Tovi.mus", "ezzo.mus", "TOVI.MUS"}, "tovi.mus", {"TOVI.MUS", "Tovi.mus"}},
        {"three rivals", {"tovI.mus", "TOVI.MUS", "Tovi.mus"}, "tovi.mus", {"TOVI.MUS", "Tovi.mus", "tovI.mus"}},
        // Only ASCII letters fold: a dotted capital I or a Kelvin sign is another name.
        {"beyond ASCII",
         {"TOV\xC4\xB0.MUS",
          "\xE2\x84\xAA"
          "ezzo.mus"},
         "tovi.mus",
         {}},
        // A byte that is no text at all is compared as it is.
        {"no text", {"tovi.mus\xFF", "t\xFFvi.mus"}, "tovi.mus", {}},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, as one loop body checks them all.
        SCOPED_TRACE(c.what);
        const core::FoundName found = core::FindName(c.names, "tovi.mus");
        EXPECT_EQ(found.name, c.name);
        EXPECT_EQ(found.rivals, c.rivals);
    }
}

class CatalogueNamesTest : public ::testing::Test {
protected:
    // Returns the table's own element and not a copy, because the tests compare its address with
    // the pointer RowOfTrack gives.
    const core::TrackEntry& Row(const char* stem) const
    {
        for (const core::TrackEntry& row : core::TrackTable)
            if (row.stem == stem)
                return row;
        // A reference cannot stand for "no row", so a mistyped stem ends the test with an
        // exception.
        throw std::invalid_argument(stem);
    }

    // Need not exist on disk: the names are handed in beside the path.
    const std::string music_ = Sep + "games" + Sep + "Zorvan3" + Sep + "data" + Sep + "music";
};

// New files, and names nothing in the folder holds, are spelt as the catalogue spells
// them: tovi.bak beside TOVI.MUS, as Windows and Wine name a copy made by that name.
TEST_F(CatalogueNamesTest, EachRowsTrackAndBackupCopyAreFoundOnTheirOwn)
{
    // The list gives tovi one name in capitals and no backup, ezzo a track and a backup in
    // different case, hume an exact name beside a rival, and iwo two rival backups without an
    // exact one or a track.
    const core::CatalogueNames names(music_, {"TOVI.MUS", "Ezzo.mus", "ezzo.BAK", "hume.mus", "HUME.MUS", "Iwo.Bak",
                                              "IWO.BAK", "lupsy.mus", "unrelated.mus"});
    EXPECT_EQ(names.MusicDir(), music_);
    EXPECT_EQ(names.TrackPath(Row("tovi")), music_ + Sep + "TOVI.MUS");
    EXPECT_EQ(names.BackupPath(Row("tovi")), music_ + Sep + "tovi.bak");
    EXPECT_EQ(names.TrackPath(Row("ezzo")), music_ + Sep + "Ezzo.mus");
    // Track and backup are matched separately, so Ezzo.mus does not impose its capital on
    // ezzo.BAK.
    EXPECT_EQ(names.BackupPath(Row("ezzo")), music_ + Sep + "ezzo.BAK");
    EXPECT_EQ(names.TrackPath(Row("hume")), music_ + Sep + "hume.mus");
    // With two rivals neither is picked: both are reported, and the path below falls back to the
    // catalogue's iwo.bak.
    EXPECT_EQ(names.Backup(Row("iwo")).rivals, (Names{"IWO.BAK", "Iwo.Bak"}));
    EXPECT_EQ(names.BackupPath(Row("iwo")), music_ + Sep + "iwo.bak");
    // Nothing listed fits, so the catalogue's spelling is given with no rivals, which tells an
    // absent file from an ambiguous one.
    EXPECT_EQ(names.Track(Row("iwo")).name, "iwo.mus");
    EXPECT_TRUE(names.Track(Row("iwo")).rivals.empty());
}

TEST_F(CatalogueNamesTest, OnlyAFoundTrackNameFindsItsRowByteForByte)
{
    // Here tovi has a single name in capitals, ezzo an exact name beside a rival, and hume two
    // rivals without an exact name, so hume has no path that leads back to it.
    const core::CatalogueNames names(music_, {"TOVI.MUS", "ezzo.mus", "EZZO.MUS", "HUME.MUS", "Hume.mus"});
    // Pointers are compared: the answer must be the row in TrackTable itself.
    EXPECT_EQ(names.RowOfTrack(music_ + Sep + "TOVI.MUS"), &Row("tovi"));
    EXPECT_EQ(names.RowOfTrack(music_ + Sep + "ezzo.mus"), &Row("ezzo"));
    // Near misses that a looser comparison would let through: another letter case, a trailing
    // blank, a doubled separator, a path without its folder.
    const std::string misses[] = {
        "",
        music_ + Sep + "tovi.mus",  // not in the folder: TOVI.MUS is row 1's track
        music_ + Sep + "Tovi.mus",
        music_ + Sep + "EZZO.MUS",  // ezzo.mus is the exact name
        music_ + Sep + "HUME.MUS",  // rivals: neither is row 3's track
        music_ + Sep + "Hume.mus",
        music_ + Sep + "hume.mus",
        music_ + Sep + "tovi.bak",
        music_ + Sep + "TOVI.MUS ",
        music_ + Sep + Sep + "TOVI.MUS",
        Sep + "Games" + Sep + "Zorvan3" + Sep + "data" + Sep + "music" + Sep + "TOVI.MUS",
        "TOVI.MUS",
    };
    for (const std::string& path : misses)
        EXPECT_EQ(names.RowOfTrack(path), nullptr) << '"' << path << '"';
}

TEST_F(CatalogueNamesTest, EveryRowsCatalogueSpellingFindsThatRowInAFolderThatHoldsIt)
{
    // Holds both files of every row in the catalogue's own spelling, so each lookup below meets an
    // exact name.
    Names listed;
    for (const core::TrackEntry& row : core::TrackTable) {
        listed.push_back(core::TrackFileName(row));
        listed.push_back(core::BackupFileName(row));
    }
    const core::CatalogueNames names(music_, listed);
    for (const core::TrackEntry& row : core::TrackTable) {
        const std::string track = core::TrackFilePath(music_, row);
        EXPECT_EQ(names.TrackPath(row), track);
        EXPECT_EQ(names.BackupPath(row), core::BackupFilePath(music_, row));
        // The way back from the path just built must end at the row it was built from.
        EXPECT_EQ(names.RowOfTrack(track), &row) << track;
        // A backup in the folder is still no track, so its path finds no row.
        EXPECT_EQ(names.RowOfTrack(core::BackupFilePath(music_, row)), nullptr);
    }
}

TEST_F(CatalogueNamesTest, PathsFollowTheMusicFolderTheyAreGiven)
{
    // Built without a folder or names: the separator is still put in front, and the catalogue's
    // spellings serve in both directions.
    const core::CatalogueNames none;
    EXPECT_EQ(none.TrackPath(core::ProbeTrack()), Sep + "tovi.mus");
    EXPECT_EQ(none.BackupPath(core::BackupMarkerTrack()), Sep + "elbi.bak");
    EXPECT_EQ(none.RowOfTrack(Sep + "tovi.mus"), &core::ProbeTrack());

    const core::CatalogueNames first("first", {});
    const core::CatalogueNames second("second", {});
    EXPECT_EQ(second.TrackPath(core::ProbeTrack()), "second" + Sep + "tovi.mus");
    // The folder is part of the comparison: a track path under "first" means nothing to the names
    // of "second".
    EXPECT_EQ(second.RowOfTrack(first.TrackPath(core::ProbeTrack())), nullptr);
}

// The names are bytes: read from the folder as the system stores them, whatever
// else the folder holds.
TEST_F(CatalogueNamesTest, ReadTakesTheNamesOfEveryKindOfEntryFromTheFolder)
{
    const testsupport::ScratchFolder scratch;
    testsupport::WriteBytes(scratch.In("TOVI.MUS"), "track");
    testsupport::WriteBytes(scratch.In("Elbi.Bak"), "backup");
    // The UTF-8 bytes of a name with an umlaut, which must not disturb the matching of the other
    // names.
    testsupport::WriteBytes(scratch.In("b\xC3\xA4r.mus"), "other");
    std::filesystem::create_directory(std::filesystem::u8path(scratch.In("EZZO.MUS")));

    const core::CatalogueNames names = core::CatalogueNames::Read(scratch.Path());
    EXPECT_EQ(names.MusicDir(), scratch.Path());
    EXPECT_EQ(names.Track(core::ProbeTrack()).name, "TOVI.MUS");
    EXPECT_EQ(names.Backup(core::BackupMarkerTrack()).name, "Elbi.Bak");
    EXPECT_EQ(names.Track(Row("ezzo")).name, "EZZO.MUS") << "a folder holds the name all the same";

    // A folder that cannot be listed raises nothing; it gives an object without names, whose paths
    // use the catalogue's spelling.
    const core::CatalogueNames unreadable = core::CatalogueNames::Read(scratch.In("missing"));
    EXPECT_EQ(unreadable.TrackPath(core::ProbeTrack()), scratch.In("missing") + Sep + "tovi.mus");
}

}  // namespace
