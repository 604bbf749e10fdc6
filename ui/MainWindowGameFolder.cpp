// OK!: the check of the game folder typed in the folder field.

#include <optional>
#include <string>
#include <utility>

#include "core/BackupCopies.h"
#include "core/GameFolder.h"
#include "core/TrackCatalogue.h"
#include "ui/MainWindow.h"
#include "widgets/Dialogs.h"

namespace ui {

void MainWindow::OnOkClicked()
{
    const std::string typed = folderEdit->Text();
    const std::optional<std::string> musicDir = core::MusicFolderOfGame(typed);
    if (!musicDir) {
        // A backup in the music folder accepted before still enables Restore; OK never
        // disables it.
        if (core::BackupMarkerExists(core::CatalogueNames::Read(session_.musicDir)))
            restoreButton->setEnabled(true);
        widgets::ShowMessage("Zorvan3 not found ! Wrong directory?");
        return;
    }
    // A backup in the new music folder enables Restore before the list is read again.
    // One read of the folder finds the catalogue's names for the backup copies and for
    // the track details.
    core::CatalogueNames names = core::CatalogueNames::Read(*musicDir);
    const core::BackupCopies backups(names);
    const bool restoreWasEnabled = restoreButton->isEnabled();
    if (backups.HasCopy(core::BackupMarkerTrack()))
        restoreButton->setEnabled(true);
    // The list is given the very folder the session will name, so every listed track
    // matches its catalogue row however the folder was typed. A music folder that
    // cannot be read makes the list raise the I/O error before anything is recorded,
    // and Restore goes back to what it was, so that BackUp, Restore and Insert never
    // work in another folder than the one the list shows.
    try {
        trackList->SetFolder(*musicDir);
    } catch (...) {
        restoreButton->setEnabled(restoreWasEnabled);
        throw;
    }
    session_.musicDir = *musicDir;
    session_.catalogueNames = std::move(names);
    // A complete backup of another game left BackUp disabled; tracks without backup
    // copies here are for BackUp to copy before any is switched.
    if (!backups.Complete())
        backupButton->setEnabled(true);
}

}  // namespace ui
