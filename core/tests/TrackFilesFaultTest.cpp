// Backup and restore under faults: a disk that fills up in the middle of a copy, a
// write limit that cuts every copy short, and a process killed at random points.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "TrackFilesFixture.h"
#include "core/TrackCatalogue.h"
#include "core/TrackFiles.h"
#include "testsupport/KilledChild.h"

namespace {

using namespace trackfiles_test;
using core::TrackTable;
namespace fs = std::filesystem;

// Each test snapshots the music folder by extension, brings on a fault, and compares a second
// snapshot with the first. The helpers read and write the files directly, so they don't depend on
// the code under test.
class TrackFilesFaultTest : public TrackFilesFixture {
protected:
    // Keys are file names, and a catalogue track with no such file gets no entry. Comparing two of
    // these maps therefore catches a vanished file as well as a changed one, and size() counts the
    // files present. Names outside the catalogue are not looked at.
    std::map<std::string, std::string> Contents(const std::string& extension) const
    {
        std::map<std::string, std::string> contents;
        for (const auto& entry : TrackTable) {
            const std::string name = std::string(entry.stem) + extension;
            if (Exists(name))
                contents[name] = ReadBytes(Music(name));
        }
        return contents;
    }

    // Every backup copy that exists is whole: byte for byte its track as backed up.
    void ExpectWholeBackupCopies(const std::map<std::string, std::string>& tracksAsBackedUp) const
    {
        // An absent copy passes here, so a test that needs a certain number of copies must also
        // check Contents(".bak").size(). The snapshot must hold every track that has a copy, since
        // at() throws for an unknown name.
        for (const auto& entry : TrackTable) {
            if (Exists(BakName(entry))) {
                EXPECT_EQ(ReadBytes(Music(BakName(entry))), tracksAsBackedUp.at(MusName(entry))) << entry.stem;
            }
        }
    }

    // Writes, outside the code under test, the content a later switch would give.
    void ChangeAllTracks(std::size_t bytes)
    {
        for (const auto& entry : TrackTable)
            demo::WriteTaggedFile(Music(MusName(entry)), "Switched song", "Switched artist", bytes);
    }
};

// Holds the file-size limit that makes every write past `bytes` fail, as a full
// disk would, and gives the old limit back.
class WriteLimit {
public:
    // The limit applies to the whole process, not just to the music folder. Setup that writes
    // large files has to be done before the object exists or after its scope ends.
    explicit WriteLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Crossing the limit raises SIGXFSZ, whose default action ends the process. With the
        // signal ignored, the write fails with EFBIG instead, so this must come before the limit
        // is lowered.
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit goes down. Keeping the hard limit lets the destructor raise the soft
        // one again without special rights.
        const rlimit limit{bytes, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the limit goes first, so the default signal action is
    // never back while the low limit still holds.
    ~WriteLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would put the old limit back when it died, while the first object was still meant to
    // hold the low one.
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

private:
    rlimit previous_{};
    sighandler_t previousHandler_;
};

TEST_F(TrackFilesFaultTest, CopiesCutShortLeaveNoPartialFileAndSayWhy)
{
    // Twice the 100000 bytes allowed below, so a copy gets well under way before its write fails.
    MakeGame(200000);
    const auto tracks = Contents(".mus");
    // This copy already exists, so BackUp keeps it and has nothing to write for that row. That
    // leaves 20 - 1 = 19 rows to fail.
    std::filesystem::copy_file(Music("lupsy.mus"), Music("lupsy.bak"));
    {
        const WriteLimit limit(100000);
        const core::BackupOutcome outcome = core::BackUpTracks(musicDir_, [] {});
        ASSERT_EQ(outcome.missing.size(), 19u);
        for (const auto& problem : outcome.missing)
            EXPECT_EQ(problem.reason, std::strerror(EFBIG));
    }
    ExpectWholeBackupCopies(tracks);
    // The one copy is lupsy.bak, made above; none of the 19 failed rows may have left a file under
    // its final name.
    EXPECT_EQ(Contents(".bak").size(), 1u);
    EXPECT_TRUE(TemporaryFiles().empty());

    // With the limit gone, the 19 absent copies are made, which gives Restore a full set to work
    // from.
    ASSERT_TRUE(core::BackUpTracks(musicDir_, [] {}).missing.empty());
    // The new size differs from the 200000 bytes backed up, so a track that was restored, even in
    // part, shows up in the comparison with the snapshot taken next.
    ChangeAllTracks(150000);
    const auto changed = Contents(".mus");
    {
        const WriteLimit limit(100000);
        const auto notRestored = core::RestoreTracks(musicDir_);
        EXPECT_EQ(notRestored.size(), 20u);
    }
    EXPECT_EQ(Contents(".mus"), changed) << "a track is replaced whole or not at all";
    ExpectWholeBackupCopies(tracks);
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(TrackFilesFaultTest, AFullDiskLeavesNoPartialFileAndSaysDiskFull)
{
    // Mounted before the game is made, because a mount hides whatever the folder held before. With
    // 4096-byte pages the disk has 750; a 100000-byte track takes 25, so 20 tracks use 500 and the
    // 250 left hold ten copies at most.
    const TmpfsMount disk(GameFolder(), "3000k");
    if (!disk.Mounted())
        GTEST_SKIP() << testsupport::NoTmpfs << ": " << disk.Error();
    MakeGame(100000);  // not a whole number of pages, so copies stop inside a file
    const auto tracks = Contents(".mus");

    int rows = 0;
    const core::BackupOutcome outcome = core::BackUpTracks(musicDir_, [&rows] { ++rows; });
    // The callback runs for failed rows too, so the count stays 20 on a full disk.
    EXPECT_EQ(rows, 20);
    // Both bounds are needed: with no failure the full disk was not tested, and with no success
    // there is no finished copy to check for wholeness.
    ASSERT_FALSE(outcome.missing.empty()) << "the disk was expected to fill up";
    ASSERT_LT(outcome.missing.size(), 20u) << "the disk was expected to take some backup copies";
    for (const auto& problem : outcome.missing)
        EXPECT_EQ(problem.reason, "disk full") << problem.fileName;
    ExpectWholeBackupCopies(tracks);
    // Each row ends either with a copy or in the list of problems, never in both or neither.
    EXPECT_EQ(Contents(".bak").size() + outcome.missing.size(), 20u);
    EXPECT_TRUE(TemporaryFiles().empty());

    // Restore needs room for one track at a time; with none, every track stays as it is.
    fs::remove(Music("vunt.mus"));
    // Removing the old file first frees 25 pages, and 90000 bytes need only 22, so this fits on
    // the full disk. The track now differs from its backup copy, if it got one, so a restore of it
    // would show.
    demo::WriteTaggedFile(Music("vunt.mus"), "Switched song", "Switched artist", 90000);
    const auto before = Contents(".mus");
    {
        // Takes up the remaining room, page by page, until a write fails. The inner scope closes
        // the file before Restore runs, and the name has no leading dot, so TemporaryFiles() does
        // not count it.
        std::ofstream filler(Music("filler"), std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    // Rows whose copy did not fit earlier have nothing to restore from; the others may fail for
    // want of room.
    for (const auto& problem : core::RestoreTracks(musicDir_))
        EXPECT_TRUE(problem.reason == "disk full" || problem.reason == "no backup copy") << problem.fileName;
    EXPECT_EQ(Contents(".mus"), before);
    ExpectWholeBackupCopies(tracks);
    EXPECT_TRUE(TemporaryFiles().empty());
}

using Work = testsupport::ChildWork;
using testsupport::ChildRunTime;
using testsupport::FromEnvironment;
using testsupport::Microseconds;
using testsupport::RunAndKill;

// The runs are few and the tracks small for the test run; the soak command
// (scripts/soak.sh) asks for many runs on large tracks through the environment.
class KilledMidwayTest : public TrackFilesFaultTest {
protected:
    const int Runs = FromEnvironment("ZMC_KILL_RUNS", 15);
    // The variable counts MiB, and the shift turns it into bytes: 2 << 20 is 2097152.
    const std::size_t TrackBytes = std::size_t(FromEnvironment("ZMC_KILL_TRACK_MIB", 2)) << 20;

    void SetUp() override
    {
        MakeGame(TrackBytes);
        original_ = Contents(".mus");
        // A new seed for each test varies the kill points from run to run. It is recorded and
        // printed so that a failure can be tied to its sequence of delays.
        seed_ = std::random_device{}();
        random_.seed(seed_);
        RecordProperty("seed", std::to_string(seed_));
    }

    // Kills work at uniformly random points of its usual run time, checking after
    // every run; prepare sets the folder up again before each run. Tells what it did
    // and checked, for the soak command to gather.
    void KillRepeatedly(const std::string& what, const Work& work, const Work& prepare, const Work& check,
                        const std::string& checked)
    {
        // The timed run needs the same starting state as the killed ones. Backup copies left in
        // place, for example, would be kept and make BackUp look far quicker than it is.
        prepare();
        const Microseconds runTime = ChildRunTime(work);
        // Both ends are included, and run times vary, so some runs may finish before the kill.
        // They are checked as well, but interrupted_ is there to count the others.
        std::uniform_int_distribution<Microseconds::rep> delay(0, runTime.count());
        for (int run = 0; run < Runs; ++run) {
            prepare();
            const Microseconds after(delay(random_));
            SCOPED_TRACE("killed after " + std::to_string(after.count()) + " us of " + std::to_string(runTime.count()));
            interrupted_ += RunAndKill(work, after);
            // Checks the folder as the killed process left it; only then are the leftovers cleared
            // for the next run.
            check();
            RemoveTemporaryFiles();
        }
        EXPECT_GT(interrupted_, 0) << "no run was killed before it finished";
        std::cout << "[kills] " << what << ": " << Runs << " kills, " << interrupted_ << " before the end, tracks of "
                  << (TrackBytes >> 20) << " MiB, seed " << seed_ << "; after each: " << checked
                  << ", and nothing else left but temporary files" << std::endl;
    }

    // A killed copy cannot clean up after itself; what it leaves must be a
    // temporary file, never a track or a backup copy.
    void RemoveTemporaryFiles()
    {
        for (const auto& name : AllEntryNames(musicDir_)) {
            // The length test keeps a bare ".mus" or ".bak" from passing as a track or a copy,
            // since such a name has nothing before the extension.
            const bool ours = name.size() > 4 && (name.compare(name.size() - 4, 4, ".mus") == 0 ||
                                                  name.compare(name.size() - 4, 4, ".bak") == 0);
            if (ours)
                continue;
            // A stray file with a visible name fails the test, but is removed all the same, so the
            // next run does not report it again.
            EXPECT_TRUE(IsTemporaryName(name)) << name;
            fs::remove(Music(name));
        }
    }

    std::map<std::string, std::string> original_;
    unsigned seed_ = 0;
    std::mt19937 random_;
    int interrupted_ = 0;
};

TEST_F(KilledMidwayTest, BackUpLeavesEveryTrackAndEveryBackupCopyWholeOrAbsent)
{
    KillRepeatedly(
        "BackUp", [this] { core::BackUpTracks(musicDir_, [] {}); },
        [this] {
            // BackUp keeps copies that exist, so without this only the first run would have
            // anything to write.
            for (const auto& entry : TrackTable)
                fs::remove(Music(BakName(entry)));
        },
        [this] {
            EXPECT_EQ(Contents(".mus"), original_);
            ExpectWholeBackupCopies(original_);
        },
        "all 20 tracks as they were, every backup copy whole or absent");
}

TEST_F(KilledMidwayTest, RestoreLeavesEveryTrackOldOrNewAndNeverMissing)
{
    ASSERT_TRUE(core::BackUpTracks(musicDir_, [] {}).missing.empty());
    // One page shorter than the originals, so old and new content differ in length as well as in
    // tags.
    ChangeAllTracks(TrackBytes - 4096);
    const auto switched = Contents(".mus");

    // Prepare rewrites only the tracks. The backup copies are made once, above, and have to
    // outlast every kill.
    KillRepeatedly(
        "Restore", [this] { core::RestoreTracks(musicDir_); }, [this] { ChangeAllTracks(TrackBytes - 4096); },
        [&] {
            for (const auto& entry : TrackTable) {
                const std::string track = MusName(entry);
                // A fatal failure leaves only this check, not the loop in KillRepeatedly, so the
                // remaining runs still go ahead.
                ASSERT_TRUE(Exists(track)) << track;
                const std::string content = ReadBytes(Music(track));
                EXPECT_TRUE(content == original_.at(track) || content == switched.at(track)) << track;
            }
            ExpectWholeBackupCopies(original_);
            EXPECT_EQ(Contents(".bak").size(), 20u);
        },
        "every track its switched or its backed-up content, never missing; all 20 backup copies whole");
}

TEST_F(KilledMidwayTest, InsertLeavesTheTrackOldOrNewAndNeverMissing)
{
    // Kept outside the music folder, where RemoveTemporaryFiles would report and delete it.
    const std::string chosen = scratch_.In("chosen.mp3");
    demo::WriteTaggedFile(chosen, "Chosen song", "Chosen artist", TrackBytes + 4096);
    const std::string chosenBytes = ReadBytes(chosen);
    const std::string yarl = Music("yarl.mus");
    const std::string pristine = scratch_.In("yarl.mus");
    fs::copy_file(yarl, pristine);

    KillRepeatedly(
        "Insert", [&] { core::SwitchTrack(chosen, yarl); },
        [&] { fs::copy_file(pristine, yarl, fs::copy_options::overwrite_existing); },
        [&] {
            ASSERT_TRUE(Exists("yarl.mus"));
            const std::string content = ReadBytes(yarl);
            EXPECT_TRUE(content == original_.at("yarl.mus") || content == chosenBytes)
                << "yarl.mus holds " << content.size() << " bytes";
            std::map<std::string, std::string> others = Contents(".mus");
            // The switched track may hold either content, so it is taken out of both maps before
            // the rest are compared.
            others.erase("yarl.mus");
            std::map<std::string, std::string> othersBefore = original_;
            othersBefore.erase("yarl.mus");
            EXPECT_EQ(others, othersBefore);
            EXPECT_EQ(ReadBytes(chosen), chosenBytes);
        },
        "the track its old content or the chosen file's, never missing; the other tracks and the chosen file as they "
        "were");
}

// Insert with the loudness matched writes content made as it is written, by the same road.
TEST_F(KilledMidwayTest, InsertOfChangedContentLeavesTheTrackOldOrNewAndNeverMissing)
{
    // Same length as the original, with the first byte of every 4096 flipped. Size cannot tell the
    // two apart, but a file mixing blocks of both equals neither.
    std::string changed = original_.at("yarl.mus");
    for (std::size_t at = 0; at < changed.size(); at += 4096)
        changed[at] = static_cast<char>(~changed[at]);
    const std::string yarl = Music("yarl.mus");
    const std::string pristine = scratch_.In("yarl.mus");
    fs::copy_file(yarl, pristine);

    KillRepeatedly(
        "Insert with the loudness matched",
        [&] {
            core::SwitchTrackFrom(
                [&changed](const platform::ByteWriter& write,
                           const platform::ByteRewriter&) -> std::optional<std::string> {
                    // Small blocks give many separate writes, 512 for a 2 MiB track, so a kill can
                    // land between any two of them.
                    const std::size_t block = 4096;
                    for (std::size_t at = 0; at < changed.size(); at += block) {
                        if (!write(changed.data() + at, std::min(block, changed.size() - at)))
                            return "write failed";
                    }
                    return std::nullopt;
                },
                "chosen.mp3", yarl);
        },
        [&] { fs::copy_file(pristine, yarl, fs::copy_options::overwrite_existing); },
        [&] {
            ASSERT_TRUE(Exists("yarl.mus"));
            const std::string content = ReadBytes(yarl);
            EXPECT_TRUE(content == original_.at("yarl.mus") || content == changed)
                << "yarl.mus holds " << content.size() << " bytes";
        },
        "the track its old content or the new, never missing");
}

}  // namespace
