// Backup and restore where a track or its backup copy is not a plain file: links,
// FIFOs. Each row says what it found.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "TrackFilesFixture.h"
#include "core/CatalogueNames.h"
#include "core/GameFolder.h"
#include "core/TrackCatalogue.h"
#include "core/TrackFiles.h"

namespace {

using namespace trackfiles_test;
using core::TrackTable;
namespace fs = std::filesystem;

class TrackFilesOddEntriesTest : public TrackFilesFixture {
protected:
    void SetUp() override
    {
        MakeGame();
        for (const auto& entry : TrackTable)
            original_[MusName(entry)] = ReadBytes(Music(MusName(entry)));
    }

    std::map<std::string, std::string> original_;
};

TEST_F(TrackFilesOddEntriesTest, BackUpNamesWhatStandsInTheWayOfACopy)
{
    fs::create_symlink("gone.mus", Music("ezzo.bak"));
    fs::create_symlink("lupsy.bak", Music("lupsy.bak"));  // a link to itself
    ASSERT_EQ(::mkfifo(Music("quonk.bak").c_str(), 0644), 0);
    fs::remove(Music("temo.mus"));
    ASSERT_EQ(::mkfifo(Music("temo.mus").c_str(), 0644), 0);

    EXPECT_EQ(Lines(core::BackUpTracks(musicDir_, [] {}).missing),
              (Text{"ezzo.mus - broken link", "lupsy.mus - broken link", "quonk.mus - not a regular file",
                    "temo.mus - not a regular file"}));
    EXPECT_TRUE(fs::is_symlink(Music("ezzo.bak")));
    EXPECT_EQ(ReadBytes(Music("iwo.bak")), original_["iwo.mus"]);
    EXPECT_TRUE(TemporaryFiles().empty());
}

// A backup copy that leads by a link of either kind to its own track changes along
// with the track whenever the track is written in place. A hard link keeps the old
// file once a switch renames a new one over the track: then it is a copy of its own.
TEST_F(TrackFilesOddEntriesTest, ABackupCopyThatLeadsToItsOwnTrackIsNoBackup)
{
    fs::create_symlink("hume.mus", Music("hume.bak"));
    fs::create_directory(Music("up"));
    fs::create_symlink("up/../vesh.mus", Music("vesh.bak"));
    fs::create_hard_link(Music("wix.mus"), Music("wix.bak"));

    EXPECT_EQ(Lines(core::BackUpTracks(musicDir_, [] {}).missing),
              (Text{"hume.mus - backup copy is the track itself", "vesh.mus - backup copy is the track itself",
                    "wix.mus - backup copy is the track itself"}));

    const std::string chosen = scratch_.Path() + "/chosen.mp3";
    demo::WriteTaggedFile(chosen, "Chosen song", "Chosen artist", 3000);
    for (const char* track : {"hume.mus", "vesh.mus", "wix.mus"})
        ASSERT_TRUE(Switched(core::SwitchTrack(chosen, Music(track))));
    EXPECT_EQ(Lines(core::RestoreTracks(musicDir_)),
              (Text{"hume.mus - backup copy is the track itself", "vesh.mus - backup copy is the track itself"}));
    EXPECT_EQ(ReadBytes(Music("hume.mus")), ReadBytes(chosen));
    EXPECT_EQ(ReadBytes(Music("vesh.mus")), ReadBytes(chosen));
    EXPECT_EQ(ReadBytes(Music("wix.mus")), original_["wix.mus"]) << "the hard link kept the original";
    EXPECT_EQ(ReadBytes(Music("tovi.mus")), original_["tovi.mus"]);
    EXPECT_TRUE(fs::is_symlink(Music("hume.bak")));
}

// Restore would put another track's music, or whatever a link leads to today, over
// the track, and its own would be lost.
TEST_F(TrackFilesOddEntriesTest, ABackupCopyThatIsALinkOrAnotherTrackIsNoBackup)
{
    const std::string elsewhere = scratch_.Path() + "/elsewhere.mp3";
    WriteBytes(elsewhere, "a file outside the game");
    WriteBytes(Music("notes.txt"), "a file of the folder that is no track");
    fs::create_symlink("tovi.mus", Music("ezzo.bak"));
    fs::create_hard_link(Music("iwo.mus"), Music("hume.bak"));
    fs::create_symlink(elsewhere, Music("lupsy.bak"));
    fs::create_symlink("notes.txt", Music("quonk.bak"));
    fs::create_hard_link(Music("ezzo.mus"), Music("elbi.bak"));  // the marker

    const Text flawed = {"ezzo.mus - backup copy is another track", "hume.mus - backup copy is another track",
                         "lupsy.mus - backup copy is a link", "quonk.mus - backup copy is a link",
                         "elbi.mus - backup copy is another track"};
    EXPECT_EQ(Lines(core::BackUpTracks(musicDir_, [] {}).missing), flawed);
    EXPECT_FALSE(core::BackupMarkerExists(core::CatalogueNames::Read(musicDir_)));

    for (const char* track : {"ezzo.mus", "hume.mus", "lupsy.mus", "quonk.mus", "elbi.mus"})
        WriteBytes(Music(track), "switched");
    EXPECT_EQ(Lines(core::RestoreTracks(musicDir_)), flawed);
    for (const char* track : {"ezzo.mus", "hume.mus", "lupsy.mus", "quonk.mus", "elbi.mus"})
        EXPECT_EQ(ReadBytes(Music(track)), "switched") << track;
    EXPECT_EQ(ReadBytes(Music("tovi.mus")), original_["tovi.mus"]);
    EXPECT_EQ(ReadBytes(Music("iwo.mus")), original_["iwo.mus"]);
    EXPECT_EQ(ReadBytes(elsewhere), "a file outside the game");
    EXPECT_TRUE(fs::is_symlink(Music("ezzo.bak")));
}

}  // namespace
