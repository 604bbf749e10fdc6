// BackUp and Restore as the user meets them on the main window: the messages, the
// order of the button changes, and the progress bar's steps and reset.

#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/TrackCatalogue.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"
#include "tools/DemoGame.h"
#include "ui/MainWindow.h"
#include "ui/tests/Fixture.h"
#include "widgets/testing/Modal.h"

namespace {

namespace fs = std::filesystem;
using Log = std::vector<std::string>;

using testsupport::ReadBytes;

int BackupCopies()
{
    int copies = 0;
    for (const auto& entry : core::TrackTable)
        copies += fs::exists(core::BackupFilePath(Main()->Session().musicDir, entry)) ? 1 : 0;
    return copies;
}

// Writes down, in order, what the user could see change: each position the bar
// takes (with the number of backup copies on disk at that moment), each change of
// the two buttons, and each message.
class WindowLog : public QObject {
public:
    WindowLog()
    {
        QObject::connect(Main()->backupProgress, &QProgressBar::valueChanged, this, [this](int position) {
            entries.push_back("bar " + std::to_string(position) + ", copies " + std::to_string(BackupCopies()));
        });
        Main()->backupButton->installEventFilter(this);
        Main()->restoreButton->installEventFilter(this);
    }

    void Message(const std::string& text) { entries.push_back("message " + text); }

    Log entries;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            const auto* const button = static_cast<QWidget*>(watched);
            entries.push_back((button == Main()->backupButton ? "BackUp " : "Restore ") +
                              std::string(button->isEnabled() ? "enabled" : "disabled"));
        }
        return false;
    }
};

class BackupRestoreTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        musicDir_ = demo::MakeDemoGame(GameFolder());
        ConfirmGame();
    }

    std::string GameFolder() const { return scratch_.Path() + "/game"; }
    // OK! on the game folder, which lists its tracks and names them the session's.
    void ConfirmGame()
    {
        Main()->folderEdit->SetText(GameFolder());
        widgets::testing::WithoutModal([] { Click(Main()->okButton); });
    }

    std::string Music(const std::string& name) const { return musicDir_ + "/" + name; }

    // Clicks the button and closes the message it opens with OK, logging the message
    // and the bar's position while it is open.
    void Press(QWidget* button, WindowLog& log)
    {
        widgets::testing::WithModal(
            [button] { Click(button); },
            [&log](QWidget* modal) {
                auto* const box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                log.Message(box->text().toStdString());
                log.entries.push_back("bar while open " + std::to_string(Main()->backupProgress->Position()));
                box->defaultButton()->click();
            });
    }

    testsupport::ScratchFolder scratch_;
    std::string musicDir_;
};

Log BarSteps(int from, int to)
{
    Log steps;
    for (int position = from; position <= to; ++position)
        steps.push_back("bar " + std::to_string(position) + ", copies " + std::to_string(position));
    return steps;
}

Log Then(Log first, const Log& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(BackupRestoreTest, BackUpThenRestoreShowTheirStepsInOrderAndBringTheTracksBack)
{
    const std::string shipped = ReadBytes(Music("quonk.mus"));
    ASSERT_TRUE(Main()->backupButton->isEnabled());
    ASSERT_FALSE(Main()->restoreButton->isEnabled());

    WindowLog backup;
    Press(Main()->backupButton, backup);
    EXPECT_EQ(backup.entries, Then(BarSteps(1, 20), {"Restore enabled", "BackUp disabled", "message BACKUP COMPLETE",
                                                     "bar while open 20", "bar 0, copies 20"}));

    demo::WriteTaggedFile(Music("quonk.mus"), "Switched song", "Switched artist");
    WindowLog restore;
    Press(Main()->restoreButton, restore);
    EXPECT_EQ(restore.entries,
              (Log{"Restore disabled", "BackUp enabled", "message RESTORE COMPLETE", "bar while open 0"}));
    EXPECT_EQ(ReadBytes(Music("quonk.mus")), shipped);

    WindowLog again;
    Press(Main()->backupButton, again);
    EXPECT_EQ(again.entries.front(), "bar 1, copies 20") << "backup copies are kept, the bar runs again";
    EXPECT_EQ(again.entries.back(), "bar 0, copies 20");
}

// The copies leave the event loop no turn, so the bar must paint itself at each
// step, between one copy and the next, for the user to see it move.
TEST_F(BackupRestoreTest, TheBarIsPaintedAtEveryStepWhileTheCopiesAreMade)
{
    class PaintLog : public QObject {
    public:
        std::set<std::string> seen;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                seen.insert("bar " + std::to_string(Main()->backupProgress->Position()) + ", copies " +
                            std::to_string(BackupCopies()));
            return false;
        }
    } painted;
    Main()->backupProgress->installEventFilter(&painted);

    WindowLog ignored;
    Press(Main()->backupButton, ignored);
    const Log steps = BarSteps(1, 20);
    for (const std::string& step : steps)
        EXPECT_EQ(painted.seen.count(step), 1u) << step;
}

// A complete backup disables BackUp; a game whose tracks have no backup copies gets it
// back with OK!, so that none of its tracks is switched before it could be backed up.
TEST_F(BackupRestoreTest, OkOnAGameWithoutBackupCopiesEnablesBackUpAndNeverDisablesIt)
{
    WindowLog backup;
    Press(Main()->backupButton, backup);
    ASSERT_FALSE(Main()->backupButton->isEnabled());
    const std::string second = scratch_.Path() + "/second";
    demo::MakeDemoGame(second);

    const auto okLog = [](const std::string& folder) {
        WindowLog log;
        Main()->folderEdit->SetText(folder);
        widgets::testing::WithoutModal([] { Click(Main()->okButton); });
        return log.entries;
    };
    EXPECT_EQ(okLog(GameFolder()), Log{}) << "the first game is backed up completely";
    EXPECT_EQ(okLog(second), Log{"BackUp enabled"});
    EXPECT_EQ(okLog(GameFolder()), Log{}) << "OK never disables BackUp";

    WindowLog again;
    Press(Main()->backupButton, again);
    EXPECT_EQ(Log(again.entries.end() - 4, again.entries.end()),
              (Log{"BackUp disabled", "message BACKUP COMPLETE", "bar while open 20", "bar 0, copies 20"}));
    fs::remove(Music("vunt.bak"));
    EXPECT_EQ(okLog(GameFolder()), Log{"BackUp enabled"}) << "one track without a backup copy is enough";
}

// The same before any folder was accepted, in a program that has just started.
class BackupBeforeAnyFolderTest : public BackupRestoreTest {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        musicDir_ = demo::MakeDemoGame(GameFolder());
    }
};

TEST_F(BackupBeforeAnyFolderTest, BackUpOnlySaysTheFilesAreNotFound)
{
    ASSERT_EQ(Main()->Session().musicDir, "");
    WindowLog log;
    Press(Main()->backupButton, log);
    EXPECT_EQ(log.entries, (Log{"message FILES NOT FOUND !! Wrong directory? ", "bar while open 0"}));
    EXPECT_TRUE(Main()->backupButton->isEnabled());
    EXPECT_FALSE(Main()->restoreButton->isEnabled());
    EXPECT_FALSE(fs::exists(Music("ezzo.bak")));
}

TEST_F(BackupRestoreTest, BackUpWithoutTheProbeTrackOnlySaysSo)
{
    {
        fs::remove(Music("tovi.mus"));
        WindowLog log;
        Press(Main()->backupButton, log);
        EXPECT_EQ(log.entries, (Log{"message FILES NOT FOUND !! Wrong directory? ", "bar while open 0"}));
        EXPECT_TRUE(Main()->backupButton->isEnabled());
        EXPECT_FALSE(Main()->restoreButton->isEnabled());
        EXPECT_FALSE(fs::exists(Music("ezzo.bak")));
    }
}

// An incomplete backup names what is missing and leaves BackUp enabled, so the user
// can finish it once the cause is gone, without restoring first.
TEST_F(BackupRestoreTest, MissingCopiesAreNamedAndBackUpStaysForAnotherTry)
{
    const std::string hume = ReadBytes(Music("hume.mus"));
    fs::remove(Music("hume.mus"));
    WindowLog backup;
    Press(Main()->backupButton, backup);
    const Log steps = {"bar 1, copies 1", "bar 2, copies 2", "bar 3, copies 2"};
    EXPECT_EQ(Log(backup.entries.begin(), backup.entries.begin() + 3), steps);
    EXPECT_EQ(Log(backup.entries.end() - 4, backup.entries.end()),
              (Log{"Restore enabled", "message BACKUP INCOMPLETE !! No backup copy for:\nhume.mus - file not found",
                   "bar while open 20", "bar 0, copies 19"}));
    EXPECT_TRUE(Main()->backupButton->isEnabled());

    testsupport::WriteBytes(Music("hume.mus"), hume);
    WindowLog retry;
    Press(Main()->backupButton, retry);
    EXPECT_EQ(Log(retry.entries.end() - 4, retry.entries.end()),
              (Log{"BackUp disabled", "message BACKUP COMPLETE", "bar while open 20", "bar 0, copies 20"}));
    EXPECT_EQ(ReadBytes(Music("hume.bak")), hume);

    fs::remove(Music("vesh.bak"));
    WindowLog restore;
    Press(Main()->restoreButton, restore);
    EXPECT_EQ(restore.entries,
              (Log{"Restore disabled", "BackUp enabled",
                   "message RESTORE INCOMPLETE !! Not restored:\nvesh.mus - no backup copy", "bar while open 0"}));
    EXPECT_TRUE(fs::exists(Music("vesh.mus")));
}

}  // namespace
