// Backup and restore where the system refuses access. Root ignores permission
// bits, so each case makes the refusal another way and skips where it cannot.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "TrackFilesFixture.h"
#include "core/TrackCatalogue.h"
#include "core/TrackFiles.h"
#include "testsupport/Immutable.h"
#include "testsupport/Unprivileged.h"

namespace {

using namespace trackfiles_test;
using core::TrackTable;
namespace fs = std::filesystem;

// Each test builds its own game instead of relying on a common set-up, because the read-only case
// has to mount a file system over the game folder first.
class TrackFilesAccessTest : public TrackFilesFixture {
protected:
    // The folder after a BackUp and a switch of every track: backup copies of the
    // shipped tracks, tracks with other content.
    void MakeBackedUpGame()
    {
        MakeGame();
        // The backup must come before the tracks are overwritten. Only then do track and copy
        // differ, so that a restore can be told from no restore at all.
        ASSERT_TRUE(core::BackUpTracks(musicDir_, [] {}).missing.empty());
        for (const auto& entry : TrackTable)
            demo::WriteTaggedFile(Music(MusName(entry)), "Switched song", "Switched artist", 3000);
        switched_ = Contents();
    }

    // Maps each name in the music folder to its bytes, so comparing two results reveals files
    // added, removed, renamed or altered.
    std::map<std::string, std::string> Contents() const
    {
        std::map<std::string, std::string> contents;
        for (const auto& name : AllEntryNames(musicDir_))
            contents[name] = ReadBytes(Music(name));
        return contents;
    }

    // A line for every row with this reason, but the other reason for the one row
    // named by its stem.
    static Text EveryRow(const std::string& reason, const std::string& stem, const std::string& reasonOfStem)
    {
        // Lines follow the table's order, and the comparisons in the tests depend on it.
        Text lines;
        for (const auto& entry : TrackTable)
            lines.push_back(MusName(entry) + " - " + (entry.stem == stem ? reasonOfStem : reason));
        return lines;
    }

    // The folder as it was just after the switch, the source of expected bytes for tracks that
    // must not be restored.
    std::map<std::string, std::string> switched_;
};

TEST_F(TrackFilesAccessTest, ReadOnlyMountRefusesEveryCopyAndChangesNothing)
{
    TmpfsMount disk(GameFolder(), "4m");
    if (!disk.Mounted())
        GTEST_SKIP() << testsupport::NoTmpfs << ": " << disk.Error();
    // Made after the mount, which would otherwise hide the game, and before the mount turns
    // read-only.
    MakeBackedUpGame();
    // Existing copies are kept, so without a gap the backup would have nothing to write and no
    // refusal to report. The restore then names this row for its missing copy instead of the
    // read-only mount.
    fs::remove(Music("uvi.bak"));
    const auto before = Contents();
    ASSERT_TRUE(disk.MakeReadOnly()) << disk.Error();

    const core::BackupOutcome backup = core::BackUpTracks(musicDir_, [] {});
    EXPECT_TRUE(backup.probeFound);
    EXPECT_EQ(Lines(backup.missing), Text{"uvi.mus - read-only file system"});

    EXPECT_EQ(Lines(core::RestoreTracks(musicDir_)), EveryRow("read-only file system", "uvi", "no backup copy"));
    EXPECT_EQ(Contents(), before);
}

TEST_F(TrackFilesAccessTest, AnImmutableTrackIsReportedAndKeptWhileTheOthersAreRestored)
{
    MakeBackedUpGame();
    const testsupport::Immutable locked(Music("hume.mus"));
    if (!locked.Set())
        GTEST_SKIP() << testsupport::NoImmutable << ": " << locked.Error();

    EXPECT_EQ(Lines(core::RestoreTracks(musicDir_)), Text{"hume.mus - file is immutable"});
    EXPECT_EQ(ReadBytes(Music("hume.mus")), switched_.at("hume.mus"));
    for (const auto& entry : TrackTable) {
        const bool restored = ReadBytes(Music(MusName(entry))) == ReadBytes(Music(BakName(entry)));
        // A track equal to its copy has been restored, as the two differed before. Only hume may
        // still differ.
        EXPECT_EQ(restored, entry.stem != "hume") << entry.stem;
    }
    EXPECT_TRUE(TemporaryFiles().empty());
}

// Runs work as the unprivileged user "nobody" in a child process and returns its
// lines; the text of the failure instead when privileges cannot be dropped.
struct ChildLines {
    bool ran = false;
    Text lines;
    std::string failure;
};

// Dropping privileges would last for the rest of the process, hence the child. It shares files
// with the parent but not memory, so work must return what it found as text; a failed expectation
// inside it would not reach the parent's results.
ChildLines RunAsNobody(const std::function<Text()>& work)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {false, {}, std::strerror(errno)};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string report;
        if (!testsupport::BecomeNobody()) {
            // A leading exclamation mark tells the parent that this is an error text, so no first
            // line of work may begin with one.
            report = std::string("!") + std::strerror(errno);
        } else {
            for (const auto& line : work())
                report += line + "\n";
        }
        // The child leaves by _exit, so it neither runs the parent's exit handlers nor goes on
        // with the remaining tests.
        if (::write(pipe[1], report.data(), report.size()) < 0)
            ::_exit(1);
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string report;
    char buffer[4096];
    // Reading ends when no write end is open, which is why the parent closes its own first. It
    // reads before it waits, since a child with a report larger than the pipe would block in write
    // and never exit.
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, got);
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);

    if (!report.empty() && report.front() == '!')
        return {false, {}, report.substr(1)};
    ChildLines result{true, {}, {}};
    // Every line ends in a newline: "a\nb\n" yields "a" from 0 to 1 and "b" from 2 to 3, then the
    // search from 4 finds nothing and the loop ends.
    for (std::size_t start = 0, end; (end = report.find('\n', start)) != std::string::npos; start = end + 1)
        result.lines.push_back(report.substr(start, end - start));
    return result;
}

TEST_F(TrackFilesAccessTest, AUserWithoutWriteAccessGetsEveryRowReportedAndNothingChanged)
{
    MakeBackedUpGame();
    // Lets the other user pass through the scratch folder, so that the refusal comes from the
    // music folder and not from the way to it.
    fs::permissions(scratch_.Path(), fs::perms(0755));
    fs::remove(Music("jorvo.bak"));
    const auto before = Contents();

    const ChildLines backup = RunAsNobody([this] {
        const core::BackupOutcome outcome = core::BackUpTracks(musicDir_, [] {});
        // A missing probe gets its own line, or it could pass for a backup with nothing to report.
        return outcome.probeFound ? Lines(outcome.missing) : Text{"probe not found"};
    });
    if (!backup.ran)
        GTEST_SKIP() << testsupport::NoDroppingRoot << ": " << backup.failure;
    EXPECT_EQ(backup.lines, Text{"jorvo.mus - access denied"});

    EXPECT_EQ(RunAsNobody([this] { return Lines(core::RestoreTracks(musicDir_)); }).lines,
              EveryRow("access denied", "jorvo", "no backup copy"));
    EXPECT_EQ(Contents(), before);
}

// The user is told of the file they may not read, not of the track it was to replace.
TEST_F(TrackFilesAccessTest, AChosenFileTheUserMayNotReadIsNamedAndTheTrackKept)
{
    MakeGame();
    fs::permissions(scratch_.Path(), fs::perms(0755));
    const std::string chosen = scratch_.Path() + "/chosen.mp3";
    WriteBytes(chosen, "chosen song");
    fs::permissions(chosen, fs::perms(0600));
    // With the music folder open to all, the chosen file, readable by its owner alone, is the one
    // thing left to refuse.
    fs::permissions(musicDir_, fs::perms(0777));
    const std::string tovi = ReadBytes(Music("tovi.mus"));

    const ChildLines switched =
        RunAsNobody([this, &chosen] { return SwitchLines(core::SwitchTrack(chosen, Music("tovi.mus"))); });
    if (!switched.ran)
        GTEST_SKIP() << testsupport::NoDroppingRoot << ": " << switched.failure;
    EXPECT_EQ(switched.lines, (Text{chosen, "access denied"}));
    EXPECT_EQ(ReadBytes(Music("tovi.mus")), tovi);
    EXPECT_TRUE(TemporaryFiles().empty());
}

// A folder the user may write but not read cannot be flushed after a copy is
// renamed into it; the copy is in place all the same, and so not reported.
TEST_F(TrackFilesAccessTest, AFolderTheUserMayWriteButNotReadTakesEveryCopyAndReportsNone)
{
    MakeBackedUpGame();
    fs::permissions(scratch_.Path(), fs::perms(0755));
    fs::permissions(GameFolder(), fs::perms(0755));
    fs::remove(Music("jorvo.bak"));
    const std::string chosen = scratch_.Path() + "/chosen.mp3";
    WriteBytes(chosen, "chosen song");
    // Others may write and enter but not list: files can be opened by name, while opening the
    // folder itself for reading fails.
    fs::permissions(musicDir_, fs::perms(0733));

    const ChildLines restore = RunAsNobody([this] {
        // Restoring comes first, while jorvo has no copy. The backup after it then makes one from
        // the switched track, as the check of jorvo.bak below expects.
        Text lines = Lines(core::RestoreTracks(musicDir_));
        lines.push_back(core::BackUpTracks(musicDir_, [] {}).missing.empty() ? "backed up" : "backup incomplete");
        return lines;
    });
    if (!restore.ran)
        GTEST_SKIP() << testsupport::NoDroppingRoot << ": " << restore.failure;
    EXPECT_EQ(restore.lines, (Text{"jorvo.mus - no backup copy", "backed up"}));
    const ChildLines switched = RunAsNobody([this, &chosen] {
        const std::optional<core::SwitchFailure> failure = core::SwitchTrack(chosen, Music("tovi.mus"));
        return Text{failure ? failure->reason : "switched"};
    });
    EXPECT_EQ(switched.lines, Text{"switched"});

    fs::permissions(musicDir_, fs::perms(0755));
    for (const auto& entry : TrackTable) {
        // Leaves out jorvo, which had no copy to restore from, and tovi, which was switched again
        // after the restore; both are checked on their own below.
        if (entry.stem != "jorvo" && entry.stem != "tovi") {
            EXPECT_EQ(ReadBytes(Music(MusName(entry))), ReadBytes(Music(BakName(entry)))) << entry.stem;
        }
    }
    EXPECT_EQ(ReadBytes(Music("jorvo.bak")), switched_.at("jorvo.mus"));
    EXPECT_EQ(ReadBytes(Music("tovi.mus")), "chosen song");
    EXPECT_TRUE(TemporaryFiles().empty());
}

}  // namespace
