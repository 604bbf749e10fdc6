// The main window's track list: details of the selected track, listening to it and
// its original, and the switch window.

#include "core/TrackFiles.h"
#include "ui/MainWindow.h"
#include "ui/SwitchWindow.h"

namespace ui {

void MainWindow::OnTrackSelected()
{
    // What plays belongs to the selection the user has just left.
    listening_->Stop();
    session_.trackPath = trackList->FileName();
    ShowOriginal({originalArtist.value, originalSong.value},
                 OriginalTextsOf(session_.catalogueNames, session_.trackPath, CatalogueTexts::MainWindow));
    switchButton->setEnabled(true);
    playTrackButton->setEnabled(true);
    OfferOriginal();
    // A tag that cannot be read ends the handler here, leaving the track selected
    // for switching beside the previous track's actual artist and song.
    core::ReadId3v1Tag(session_.trackPath, session_.trackTag);
    ShowFileTags(sound_, {tagTitle.value, tagArtist.value}, session_.trackTag, session_.trackPath);
}

void MainWindow::OnSwitchRequested()
{
    // The switch window plays through the same player, and the user listens there.
    listening_->Stop();
    session_.trackPath = trackList->FileName();
    const TrackToSwitch track{
        session_.trackPath, session_.trackTag,
        OriginalTextsOf(session_.catalogueNames, session_.trackPath, CatalogueTexts::SwitchWindow),
        core::ExistingBackupOf(session_.musicDir, session_.trackPath)};
    // Closed with its own buttons the window is done with this selection; closed by
    // its frame it is not.
    if (Switcher().Open(track) != SwitchOutcome::CloseBox)
        switchButton->setEnabled(false);
    OfferOriginal();
}

std::string MainWindow::SelectedOriginal() const
{
    return core::ExistingBackupOf(session_.musicDir, session_.trackPath).value_or("");
}

void MainWindow::OfferOriginal()
{
    playOriginalButton->setEnabled(!SelectedOriginal().empty());
}

}  // namespace ui
