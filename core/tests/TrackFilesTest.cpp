/*
 * Checks backup, restore and switching of tracks on a small game folder generated for each test,
 * comparing files byte for byte. SetUp keeps the content of all the tracks before anything
 * changes; a test then alters the folder, runs the operation and compares the result with what was
 * kept. Restore works from the copies BackUp made, so its tests back up first and change or delete
 * tracks afterwards. Failures are compared as the text the user reads, in the order reported, and
 * several tests also make sure that no hidden temporary file stays behind.
 */
#include "core/TrackFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TrackFilesFixture.h"
#include "core/TrackCatalogue.h"

namespace {

using namespace trackfiles_test;
using core::TrackTable;

class TrackFilesTest : public TrackFilesFixture {
protected:
    void SetUp() override
    {
        // Must come first: until it sets musicDir_, Music() builds paths that start at the root of
        // the file system.
        MakeGame();
        for (const auto& entry : TrackTable)
            original_[MusName(entry)] = ReadBytes(Music(MusName(entry)));
    }

    // Runs BackUp and returns how often it reported a finished row.
    int BackUpCountingRows(core::BackupOutcome& outcome)
    {
        int rows = 0;
        // Replaces whatever the outcome held, so one object can serve two backups in a row.
        outcome = core::BackUpTracks(musicDir_, [&rows] { ++rows; });
        return rows;
    }

    // Gives every track new content, as a switch would.
    void ChangeAllTracks()
    {
        // 3000 bytes against the 4096 asked for by default, so changed tracks differ from the
        // originals in length too.
        for (const auto& entry : TrackTable)
            demo::WriteTaggedFile(Music(MusName(entry)), "Changed song", "Changed artist", 3000);
    }

    // Filled once in SetUp and meant only for reading afterwards. Looking up a name outside the
    // catalogue with [] adds an empty entry, so names must be spelled exactly.
    std::map<std::string, std::string> original_;
};

TEST_F(TrackFilesTest, BackUpThenRestoreBringsBackEveryTrackByteForByte)
{
    // Has the right extension but no row in the catalogue, so it shows that backup and restore go
    // by the catalogue and not by what the folder holds.
    const std::string extra = "extra.mus";
    WriteBytes(Music(extra), "not one of the twenty");

    core::BackupOutcome outcome;
    EXPECT_EQ(BackUpCountingRows(outcome), 20);
    EXPECT_TRUE(outcome.probeFound);
    EXPECT_TRUE(outcome.missing.empty());
    for (const auto& entry : TrackTable)
        EXPECT_EQ(ReadBytes(Music(BakName(entry))), original_[MusName(entry)]);

    ChangeAllTracks();
    // Changed after the backup, so that a Restore which touched this file would be noticed.
    WriteBytes(Music(extra), "changed, and still not ours");
    EXPECT_TRUE(core::RestoreTracks(musicDir_).empty());

    for (const auto& entry : TrackTable) {
        EXPECT_EQ(ReadBytes(Music(MusName(entry))), original_[MusName(entry)]) << entry.stem;
        // Restoring must not use up or alter the copies; they are needed for the next restore.
        EXPECT_EQ(ReadBytes(Music(BakName(entry))), original_[MusName(entry)]) << entry.stem;
    }
    EXPECT_EQ(ReadBytes(Music(extra)), "changed, and still not ours");
    EXPECT_FALSE(Exists("extra.bak"));
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(TrackFilesTest, BackUpKeepsAnExistingBackupCopyEvenWhenTheTrackChanged)
{
    core::BackupOutcome outcome;
    BackUpCountingRows(outcome);
    ChangeAllTracks();
    // Only this copy has to be made again, and it is made from the changed track. The other 19
    // must still hold the first content, which a second backup would destroy if it overwrote them.
    std::filesystem::remove(Music("iwo.bak"));

    EXPECT_EQ(BackUpCountingRows(outcome), 20);
    EXPECT_TRUE(outcome.missing.empty()) << "a backup copy that already exists is not a failure";
    for (const auto& entry : TrackTable) {
        const std::string expected = entry.stem == "iwo" ? ReadBytes(Music("iwo.mus")) : original_[MusName(entry)];
        EXPECT_EQ(ReadBytes(Music(BakName(entry))), expected) << entry.stem;
    }
}

TEST_F(TrackFilesTest, BackUpWithoutTheProbeTrackTouchesNothing)
{
    // BackUp looks for this track before it handles any row. Without it no row is reported and the
    // list of problems stays empty, so probeFound is the only sign that nothing was backed up.
    std::filesystem::remove(Music("tovi.mus"));
    const auto before = AllEntryNames(musicDir_);

    core::BackupOutcome outcome;
    EXPECT_EQ(BackUpCountingRows(outcome), 0);
    EXPECT_FALSE(outcome.probeFound);
    EXPECT_TRUE(outcome.missing.empty());
    EXPECT_EQ(AllEntryNames(musicDir_), before);
}

TEST_F(TrackFilesTest, BackUpBeforeAnyFolderWasAcceptedFindsNoProbe)
{
    core::BackupOutcome outcome;
    int rows = 0;
    // Passes an empty folder name in place of the game SetUp made. The result has to be the same
    // as for a folder without the probe track, with no row reported.
    outcome = core::BackUpTracks("", [&rows] { ++rows; });
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(outcome.probeFound);
}

TEST_F(TrackFilesTest, BackUpNamesEveryTrackThatGotNoBackupCopy)
{
    // Two rows fail for want of a track and one because a folder stands where its copy should go.
    // The rows after them must still be handled.
    std::filesystem::remove(Music("hume.mus"));
    std::filesystem::remove(Music("vunt.mus"));
    std::filesystem::create_directory(Music("sivra.bak"));  // a folder is no backup copy

    core::BackupOutcome outcome;
    EXPECT_EQ(BackUpCountingRows(outcome), 20) << "every row advances the bar, failed or not";
    EXPECT_TRUE(outcome.probeFound);
    EXPECT_EQ(Lines(outcome.missing),
              (Text{"hume.mus - file not found", "sivra.mus - not a regular file", "vunt.mus - file not found"}));

    EXPECT_FALSE(Exists("hume.bak"));
    EXPECT_FALSE(Exists("vunt.bak"));
    EXPECT_TRUE(TemporaryFiles().empty());
    for (const auto& entry : TrackTable) {
        // Skips the two deleted tracks and sivra, whose .bak is a folder with no bytes to compare,
        // which leaves 17 rows to check.
        if (Exists(MusName(entry)) && entry.stem != "sivra") {
            EXPECT_EQ(ReadBytes(Music(BakName(entry))), original_[MusName(entry)]) << entry.stem;
        }
    }
}

TEST_F(TrackFilesTest, RestoreKeepsATrackWhoseBackupCopyIsMissing)
{
    core::BackupOutcome outcome;
    BackUpCountingRows(outcome);
    ChangeAllTracks();
    // Read before Restore runs, since this track has to keep its changed content and original_
    // holds only the first one.
    const std::string changed = ReadBytes(Music("ezzo.mus"));
    std::filesystem::remove(Music("ezzo.bak"));
    std::filesystem::remove(Music("temo.bak"));
    // Here both track and copy are gone, while ezzo has lost only its copy. The reason is the same
    // for both, but temo.mus must not appear as an empty file.
    std::filesystem::remove(Music("temo.mus"));

    EXPECT_EQ(Lines(core::RestoreTracks(musicDir_)), (Text{"ezzo.mus - no backup copy", "temo.mus - no backup copy"}));

    EXPECT_EQ(ReadBytes(Music("ezzo.mus")), changed);
    EXPECT_FALSE(Exists("temo.mus")) << "restore makes no track out of nothing";
    for (const auto& entry : TrackTable) {
        if (entry.stem != "ezzo" && entry.stem != "temo") {
            EXPECT_EQ(ReadBytes(Music(MusName(entry))), original_[MusName(entry)]) << entry.stem;
        }
    }
}

TEST_F(TrackFilesTest, RestorePutsBackATrackThatWasDeleted)
{
    core::BackupOutcome outcome;
    BackUpCountingRows(outcome);
    // The copy is still there, so a missing track is no obstacle: Restore has to create the file,
    // not just replace one.
    std::filesystem::remove(Music("wix.mus"));

    EXPECT_TRUE(core::RestoreTracks(musicDir_).empty());
    EXPECT_EQ(ReadBytes(Music("wix.mus")), original_["wix.mus"]);
}

TEST_F(TrackFilesTest, SwitchTrackReplacesTheTrackWithAnExactCopyOfTheChosenFile)
{
    const std::string chosen = scratch_.Path() + "/chosen.mp3";
    demo::WriteTaggedFile(chosen, "Chosen song", "Chosen artist", 10000);
    // The chosen file is readable by its owner and writable by nobody. A switch that carried these
    // permissions over would leave a read-only track.
    std::filesystem::permissions(chosen, std::filesystem::perms::owner_read);
    const std::string chosenBytes = ReadBytes(chosen);

    EXPECT_TRUE(Switched(core::SwitchTrack(chosen, Music("yarl.mus"))));
    EXPECT_EQ(ReadBytes(Music("yarl.mus")), chosenBytes);
    EXPECT_EQ(ReadBytes(chosen), chosenBytes);
#ifndef _WIN32  // Windows has a read-only attribute instead: TrackFilesWindowsTest
    // Amounts to mode 0644, where the chosen file has 0400.
    EXPECT_EQ(std::filesystem::status(Music("yarl.mus")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read)
        << "the track must stay writable for the next switch";
#endif

    EXPECT_EQ(ReadBytes(Music("yarl.mus")), chosenBytes);
    EXPECT_TRUE(TemporaryFiles().empty());
}

// The user is told which file to look at: the chosen one when it cannot be read, the
// track when it cannot be replaced.
TEST_F(TrackFilesTest, AFailedSwitchNamesTheFileAtFault)
{
    const std::string chosen = scratch_.Path() + "/chosen.mp3";
    demo::WriteTaggedFile(chosen, "Chosen song", "Chosen artist", 3000);
    const std::string gone = scratch_.Path() + "/gone.mp3";
    const std::string folder = scratch_.Path() + "/folder.mp3";
    // The name ends like a music file, so the refusal must come from what the entry is, not from
    // its extension.
    std::filesystem::create_directory(std::filesystem::u8path(folder));
    std::filesystem::remove(std::filesystem::u8path(Music("hume.mus")));
    // A folder in place of the track makes the target the one at fault, while the chosen file is
    // in order.
    std::filesystem::create_directory(std::filesystem::u8path(Music("hume.mus")));

    EXPECT_EQ(SwitchLines(core::SwitchTrack(gone, Music("yarl.mus"))), (Text{gone, "file not found"}));
    EXPECT_EQ(SwitchLines(core::SwitchTrack(folder, Music("yarl.mus"))), (Text{folder, "not a regular file"}));
    EXPECT_EQ(SwitchLines(core::SwitchTrack(chosen, Music("hume.mus"))),
              (Text{Music("hume.mus"), "not a regular file"}));
    // Both failed switches above aimed at this track, and neither may have touched it.
    EXPECT_EQ(ReadBytes(Music("yarl.mus")), original_["yarl.mus"]);
    EXPECT_TRUE(TemporaryFiles().empty());
}

// Changed content made as it is written: the track gets all of it, or, where making it
// gave up halfway or the track cannot be written, keeps all of its own; the failure
// names the chosen file for what its making said, the track for the write.
TEST_F(TrackFilesTest, ASwitchToChangedContentIsWholeOrNone)
{
    // Only a name here, as no such file is made: the content comes from the functions below, and
    // the path serves to name the file at fault.
    const std::string chosen = scratch_.Path() + "/chosen.mp3";
    const std::string content(200000, 'x');
    const auto whole = [&content](const platform::ByteWriter& write,
                                  const platform::ByteRewriter&) -> std::optional<std::string> {
        // The second half is the size less the first half, not size / 2 again, so an odd length
        // would lose no byte.
        if (!write(content.data(), content.size() / 2) ||
            !write(content.data() + content.size() / 2, content.size() - content.size() / 2))
            return "write failed";
        return std::nullopt;
    };
    const auto halfThenGiveUp = [&content](const platform::ByteWriter& write,
                                           const platform::ByteRewriter&) -> std::optional<std::string> {
        // Hands over 100000 of the 200000 bytes before giving up, so there is partial content that
        // must not reach the track.
        write(content.data(), content.size() / 2);
        return std::string("cancelled");
    };
    std::filesystem::remove(std::filesystem::u8path(Music("hume.mus")));
    std::filesystem::create_directory(std::filesystem::u8path(Music("hume.mus")));

    // The reason comes through word for word and is laid to the chosen file, because making the
    // content failed and not writing the track.
    EXPECT_EQ(SwitchLines(core::SwitchTrackFrom(halfThenGiveUp, chosen, Music("yarl.mus"))),
              (Text{chosen, "cancelled"}));
    EXPECT_EQ(ReadBytes(Music("yarl.mus")), original_["yarl.mus"]);
    // The same function succeeds below on yarl.mus, so the failure here is due to the folder
    // standing in the track's place.
    EXPECT_EQ(SwitchLines(core::SwitchTrackFrom(whole, chosen, Music("hume.mus"))),
              (Text{Music("hume.mus"), "not a regular file"}));
    EXPECT_TRUE(TemporaryFiles().empty());

    // Comes last because the checks above need yarl.mus in its first state. It also shows that a
    // switch given up halfway does not hinder a later one on the same track.
    EXPECT_TRUE(Switched(core::SwitchTrackFrom(whole, chosen, Music("yarl.mus"))));
    EXPECT_EQ(ReadBytes(Music("yarl.mus")), content);
    EXPECT_TRUE(TemporaryFiles().empty());
}

}  // namespace
