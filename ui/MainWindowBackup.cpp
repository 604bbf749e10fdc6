// BackUp and Restore: the file work is core's; here are the messages, the two
// buttons and the progress bar.

#include <string>
#include <vector>

#include "core/TrackFiles.h"
#include "ui/MainWindow.h"
#include "widgets/Dialogs.h"

namespace ui {

namespace {

// The heading, then one line per row that did not end as asked.
std::string Incomplete(const std::string& heading, const std::vector<core::RowProblem>& problems)
{
    std::string text = heading;
    for (const core::RowProblem& problem : problems)
        text += "\n" + problem.fileName + " - " + problem.reason;
    return text;
}

}  // namespace

void MainWindow::OnBackupClicked()
{
    // No track is held open while the copies are made.
    listening_->Stop();
    const core::BackupOutcome outcome = core::BackUpTracks(session_.musicDir, [this] { backupProgress->StepIt(); });
    if (!outcome.probeFound) {
        // Names in another case that hide the probe are named below the message: the
        // folder is right, and the user can tidy it up.
        widgets::ShowMessage(Incomplete("FILES NOT FOUND !! Wrong directory? ", outcome.missing));
        return;
    }
    restoreButton->setEnabled(true);
    // A backup that left copies missing stays to be finished, once the user has freed
    // the space or put the track back, without a Restore first.
    if (outcome.missing.empty())
        backupButton->setEnabled(false);
    OfferOriginal();
    widgets::ShowMessage(outcome.missing.empty()
                             ? "BACKUP COMPLETE"
                             : Incomplete("BACKUP INCOMPLETE !! No backup copy for:", outcome.missing));
    backupProgress->SetPosition(0);
}

void MainWindow::OnRestoreClicked()
{
    listening_->Stop();
    const std::vector<core::RowProblem> notRestored = core::RestoreTracks(session_.musicDir);
    restoreButton->setEnabled(false);
    backupButton->setEnabled(true);
    widgets::ShowMessage(notRestored.empty() ? "RESTORE COMPLETE"
                                             : Incomplete("RESTORE INCOMPLETE !! Not restored:", notRestored));
}

}  // namespace ui
