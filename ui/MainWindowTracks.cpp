// The main window's track list: details of the selected track, and the switch window.

#include "ui/MainWindow.h"
#include "ui/SwitchWindow.h"

namespace ui {

void MainWindow::OnTrackSelected()
{
    session_.trackPath = trackList->FileName();
    ShowOriginal(session_.catalogueNames, session_.trackPath, {originalArtist.value, originalSong.value},
                 CatalogueTexts::MainWindow);
    switchButton->setEnabled(true);
    // A tag that cannot be read ends the handler here, leaving the track selected
    // for switching beside the previous track's actual artist and song.
    core::ReadID3Tag(session_.trackPath, session_.trackTag);
    ShowTag({tagTitle.value, tagArtist.value}, session_.trackTag);
}

void MainWindow::OnSwitchRequested()
{
    session_.trackPath = trackList->FileName();
    // Closed with its own buttons the window is done with this selection; closed by
    // its frame it is not.
    if (Switcher().Open().ending != SwitchOutcome::Ending::CloseBox)
        switchButton->setEnabled(false);
}

}  // namespace ui
