// OK!: the check of the game folder typed in the folder field.

#include <exception>
#include <string>
#include <utility>

#include "core/GameFolder.h"
#include "core/WorkingState.h"
#include "ui/Unit1.h"
#include "widgets/Dialogs.h"

namespace {

// A press of OK whose track list cannot be read leaves nothing but its report: the
// folders and Restore go back to what they were before it, so that BackUp, Restore
// and Insert never work in another folder than the one the list shows.
class TUndoIfTheListFails {
public:
    explicit TUndoIfTheListFails(QWidget* restore)
        : gameDir_(core::GameDir),
          musicDir_(core::MusicDir),
          restore_(restore),
          restoreEnabled_(restore->isEnabled()),
          failures_(std::uncaught_exceptions())
    {
    }
    ~TUndoIfTheListFails()
    {
        if (std::uncaught_exceptions() == failures_)
            return;
        core::GameDir = std::move(gameDir_);
        core::MusicDir = std::move(musicDir_);
        restore_->setEnabled(restoreEnabled_);
    }
    TUndoIfTheListFails(const TUndoIfTheListFails&) = delete;
    TUndoIfTheListFails& operator=(const TUndoIfTheListFails&) = delete;

private:
    std::string gameDir_;
    std::string musicDir_;
    QWidget* restore_;
    bool restoreEnabled_;
    int failures_;
};

}  // namespace

void TForm1::Button1Click()
{
    TUndoIfTheListFails undo(Button3);
    const bool accepted = core::AcceptGameFolder(Edit1->Text());
    // Whatever the new folder holds: a backup in the music folder now recorded
    // (which may be the one accepted before) enables Restore, and OK never disables it.
    if (core::BackupMarkerExists())
        Button3->setEnabled(true);
    // The list is given the very folder MusicDir names, so every listed track matches
    // its catalogue row however the folder was typed, and the list shows the folder
    // the file work uses. The executable is not looked for a second time: a game
    // folder that changed in between would part the two. A music folder that cannot
    // be read makes the list raise the I/O error.
    if (accepted)
        FileListBox1->SetFileName(core::MusicDir);
    else
        widgets::ShowMessage("Zorvan3 not found ! Wrong directory?");
}
