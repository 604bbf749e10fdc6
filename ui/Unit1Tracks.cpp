// The main window's track list: details of the selected track, and the switch window.

#include "core/WorkingState.h"
#include "ui/TagDisplay.h"
#include "ui/Unit1.h"
#include "ui/Unit4.h"

void TForm1::FileListBox1Click()
{
    core::TrackPath = FileListBox1->FileName();
    ui::ShowOriginal(core::TrackPath, OriginalTexts, ui::CatalogueTexts::MainWindow);
    Button6->setEnabled(true);
    // A tag that cannot be read ends the handler here, leaving the track selected
    // for switching beside the previous track's actual artist and song.
    core::ReadID3Tag(core::TrackPath, core::TrackTag);
    ui::ShowTag(ActualTag, core::TrackTag);
}

void TForm1::FileListBox1DblClick()
{
    core::TrackPath = FileListBox1->FileName();
    Form4->Edit1->SetText(core::TrackPath);
    Form4->Edit2->SetText("");
    ui::ShowOriginal(core::TrackPath, Form4->OriginalTexts, ui::CatalogueTexts::SwitchWindow);
    // The track's tag as its last selection read it; the file is not read again.
    ui::ShowTag(Form4->ActualTag, core::TrackTag);
    Form4->ShowModal();
}
