/*
 * Pins the track table against expected values written out by hand, so that an unintended edit of
 * a row, a text or the order shows up as a failure. Rows are counted from 1 in test names and
 * messages but from 0 in the code, so row 13 is index 12. The remaining tests check the two rows
 * with a special role and the file names and paths built from a stem.
 */
#include "core/TrackCatalogue.h"

#include <algorithm>
#include <iterator>
#include <set>

#include <gtest/gtest.h>

#include "platform/Paths.h"

namespace {

// A string and not a bare character, because adding a character to a literal would move a pointer
// instead of joining texts.
const std::string Sep(1, platform::PathDelim);

class TrackCatalogueTest : public ::testing::Test {
protected:
};

TEST_F(TrackCatalogueTest, RowsInTableOrderWithTheirMainTexts)
{
    // The order is not plainly alphabetical: tovi leads, ezzo to yarl follow sorted, and a second
    // sorted run starts with elbi at row 13. Sorting the whole table would break the tests that
    // rely on positions.
    const std::array<std::array<std::string_view, 3>, core::TrackCount> expected = {{
        {"tovi", "Tinplate Choir", "Brakes on the Hill"},
        {"ezzo", "Marrowfield", "Queen of Rust"},
        {"hume", "Hollow Kettle", "Paper Kite"},
        {"iwo", "IVL", "Lanterns at Noon"},
        {"lupsy", "Lemon Wire Parade", "Drift Away Slowly"},
        {"quonk", "Quarrytone", "Long Way Round"},
        {"sivra", "Salt Orchard Pilots", "Copper Sky"},
        {"takko", "TKV", "Seven Slow Bridges"},
        {"uvi", "Umber Relay", "When You Can"},
        {"vesh", "Velvet Hinge", "Murmur"},
        {"wix", "Wire Index Collective", "Signal Fire"},
        {"yarl", "Yarrowmen", "Between Tides"},
        {"elbi", "Elbimar", "Slow River Dub"},
        {"fosk", "The WALL OF STATIC !", "Turnin it up !"},
        {"hinzel", "The Hinzels", "Fast Lane Shuffle"},
        {"jorvo", "Jorvane Sound System", "Keep It Loose"},
        {"liskam", "Liskam Quartet", "Dust on the Dial"},
        {"sabrin", "The Sabrin Unit", "Nowhere Fast"},
        {"temo", "Temo and the Tall Grass", "Night Market"},
        {"vunt", "Vuntline", "Echo Room"},
    }};
    std::set<std::string_view> stems;
    for (std::size_t i = 0; i < core::TrackCount; ++i) {
        const core::TrackEntry& row = core::TrackTable[i];
        EXPECT_EQ(row.stem, expected[i][0]) << "row " << i + 1;
        EXPECT_EQ(row.mainArtist, expected[i][1]) << "row " << i + 1;
        EXPECT_EQ(row.mainSong, expected[i][2]) << "row " << i + 1;
        stems.insert(row.stem);
    }
    // A repeated stem would collapse in the set and make it smaller. Stems must differ because
    // file names are built from them alone.
    EXPECT_EQ(stems.size(), core::TrackCount);
}

TEST_F(TrackCatalogueTest, SwitchTextsEqualMainTextsExceptRowFourteen)
{
    for (std::size_t i = 0; i < core::TrackCount; ++i) {
        const core::TrackEntry& row = core::TrackTable[i];
        if (row.stem == "fosk")
            continue;
        EXPECT_EQ(row.switchArtist, row.mainArtist) << row.stem;
        EXPECT_EQ(row.switchSong, row.mainSong) << row.stem;
    }
    const auto row14 = std::find_if(std::begin(core::TrackTable), std::end(core::TrackTable),
                                    [](const core::TrackEntry& row) { return row.stem == "fosk"; });
    // Had the search found nothing, the distance would be the table's length and not 13, so the
    // assertion also stops the test before the end iterator is dereferenced.
    ASSERT_EQ(row14 - std::begin(core::TrackTable), 13);
    const core::TrackEntry& fosk = *row14;
    EXPECT_EQ(fosk.switchArtist, "The ONE AND ONLY WALL OF STATIC !");
    // The literal is split because two question marks followed by a closing parenthesis form a
    // trigraph, which older language modes replace with a bracket.
    EXPECT_EQ(fosk.switchSong,
              "Turnin it up ! (wheres the encore??"
              "?)");
}

TEST_F(TrackCatalogueTest, ProbeIsRowOneAndMarkerIsRowThirteen)
{
    // Addresses are compared, so a copy of the row with equal texts would not pass.
    EXPECT_EQ(&core::ProbeTrack(), &core::TrackTable[0]);
    EXPECT_EQ(core::ProbeTrack().stem, "tovi");
    EXPECT_EQ(&core::BackupMarkerTrack(), &core::TrackTable[12]);
    EXPECT_EQ(core::BackupMarkerTrack().stem, "elbi");
}

TEST_F(TrackCatalogueTest, FilePathsAreTheCatalogueSpellingInTheMusicFolder)
{
    const std::string musicDir = Sep + "games" + Sep + "Zorvan3" + Sep + "data" + Sep + "music";
    for (const core::TrackEntry& row : core::TrackTable) {
        EXPECT_EQ(core::TrackFileName(row), std::string(row.stem) + ".mus");
        EXPECT_EQ(core::BackupFileName(row), std::string(row.stem) + ".bak");
        EXPECT_EQ(core::TrackFilePath(musicDir, row), musicDir + Sep + std::string(row.stem) + ".mus");
        EXPECT_EQ(core::BackupFilePath(musicDir, row), musicDir + Sep + std::string(row.stem) + ".bak");
    }
    // The separator is added even to an empty folder, which gives a path at the root and not in
    // the current folder.
    EXPECT_EQ(core::TrackFilePath("", core::ProbeTrack()), Sep + "tovi.mus");
    EXPECT_EQ(core::BackupFilePath("", core::BackupMarkerTrack()), Sep + "elbi.bak");
}

}  // namespace
