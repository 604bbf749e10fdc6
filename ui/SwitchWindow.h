#pragma once
// The switch window: the track to replace with its texts, the file chosen to replace
// it with its tag, and the insert that copies one over the other.

#include <string>

#include "core/Session.h"
#include "ui/Language.h"
#include "ui/TrackTexts.h"
#include "widgets/Controls.h"
#include "widgets/OpenDialog.h"
#include "widgets/Window.h"

namespace ui {

// How the user left the switch window.
struct SwitchOutcome {
    enum class Ending { CloseBox, Cancel, Insert };
    Ending ending = Ending::CloseBox;
    std::string insertedFile;  // the file copied over the track, after Insert
};

class SwitchWindow : public widgets::ModalWindow {
    Q_OBJECT
public:
    // The session is the main window's: the track to replace is read from it, and the
    // file chosen here is kept in it from one opening to the next.
    explicit SwitchWindow(core::Session& session);

    // Controls, owned by their Qt parents.
    widgets::GroupBox* switchBox;    // "Switch Files !": every control
    widgets::Label* backupWarning;   // the warning to back up first
    LabelledValue originalArtist;    // the track's artist as the game shipped it
    LabelledValue originalSong;      // ... and its song
    LabelledValue tagArtist;         // the artist in the track's tag
    LabelledValue tagTitle;          // the title in the track's tag
    LabelledValue chosenArtist;      // the artist in the chosen file's tag
    LabelledValue chosenTitle;       // the title in the chosen file's tag
    widgets::Edit* trackEdit;        // the track's full name
    widgets::Button* openButton;     // "Open Your MP3!": the open dialog
    widgets::Edit* chosenEdit;       // the chosen file's full name
    widgets::Button* insertButton;   // "INSERT YOUR MP3 !!!"
    widgets::Button* cancelButton;   // "CANCEL"
    widgets::OpenDialog openDialog;  // keeps the last confirmed name

    // Shows the session's track and its tag as last read, with an empty name field,
    // modally; returns how the user left the window.
    SwitchOutcome Open();

    void ApplyLanguage(Language language);

    void OnOpenClicked();    // Open Your MP3!
    void OnInsertClicked();  // INSERT YOUR MP3 !!!
    void OnCancelClicked();  // CANCEL

private:
    core::Session& session_;
    SwitchOutcome outcome_;
};

}  // namespace ui
