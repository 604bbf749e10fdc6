// OK!: the check of the game folder typed in the folder field.

#include "core/GameFolder.h"
#include "core/WorkingState.h"
#include "ui/Unit1.h"
#include "vcl/Dialogs.h"

void TForm1::Button1Click()
{
    core::AcceptGameFolder(Edit1->Text());
    // Whatever the new folder holds: a backup in the music folder now recorded
    // (which may be the one accepted before) enables Restore, and OK never disables it.
    if (core::BackupMarkerExists())
        Button3->setEnabled(true);
    // The executable decides twice, around the marker test above that runs either way:
    // first whether MusicDir moves, now whether the list follows it or the user is told.
    // The list gets the music folder in the same normalised form as MusicDir, so every
    // listed track matches its catalogue row however the folder was typed. A folder
    // without data/music makes the list raise the I/O error.
    if (core::HoldsGameExecutable(core::GameDir))
        FileListBox1->SetFileName(core::MusicFolderOf(core::GameDir));
    else
        vcl::ShowMessage("Zorvan3 not found ! Wrong directory?");
}
