#pragma once
// The switch window: the track to replace with its texts, the file chosen to replace
// it with its tag, what a check of both found, listening to either, and the insert
// that copies one over the other.

#include <memory>
#include <optional>
#include <string>

#include "audio/Sound.h"
#include "core/Id3v1Tag.h"
#include "core/TrackFiles.h"
#include "platform/FileServices.h"
#include "ui/BackgroundCheck.h"
#include "ui/CaptionBindings.h"
#include "ui/CheckTexts.h"
#include "ui/Language.h"
#include "ui/Listening.h"
#include "ui/TrackTexts.h"
#include "ui/WrittenSwitch.h"
#include "widgets/Controls.h"
#include "widgets/OpenDialog.h"
#include "widgets/WaitWindow.h"
#include "widgets/Window.h"

namespace ui {

// The track the switch window replaces, as the main window knows it when it opens
// the window.
struct TrackToSwitch {
    std::string path;                       // the track's full name; empty where none is selected
    core::Id3v1Tag tag;                     // its tag as the main window read it last
    std::optional<OriginalTexts> original;  // the catalogue's artist and song for it, as this window words them
    std::optional<std::string> backup;      // its backup copy, where it has one
};

// How the user left the switch window.
enum class SwitchOutcome { CloseBox, Cancel, Insert };

class SwitchWindow : public widgets::ModalWindow {
    Q_OBJECT
public:
    // The sound and the player are the ones the main window uses.
    SwitchWindow(const audio::Sound& sound, audio::Player& player);
    ~SwitchWindow() override;

    // Controls, owned by their Qt parents.
    widgets::GroupBox* switchBox;         // "Switch Files !": every control
    widgets::Label* backupWarning;        // the warning to back up first
    LabelledValue originalArtist;         // the track's artist as the game shipped it
    LabelledValue originalSong;           // ... and its song
    LabelledValue tagArtist;              // the artist in the track's tag
    LabelledValue tagTitle;               // the title in the track's tag
    LabelledValue chosenArtist;           // the artist in the chosen file's tag
    LabelledValue chosenTitle;            // the title in the chosen file's tag
    widgets::Edit* trackEdit;             // the track's full name
    widgets::Button* openButton;          // "Open Your MP3!": the open dialog
    widgets::Edit* chosenEdit;            // the chosen file's full name
    widgets::Button* insertButton;        // "INSERT YOUR MP3 !!!"
    widgets::Button* cancelButton;        // "CANCEL"
    widgets::OpenDialog openDialog;       // keeps the last confirmed name
    widgets::TextLine* originalLine;      // the original's format and length, beside the chosen file's
    widgets::Button* playTrackButton;     // plays the track as it is now
    widgets::Button* playChosenButton;    // plays the chosen file
    widgets::TextLine* verdictLine;       // whether the chosen file plays, and its loudness
    widgets::CheckBox* matchLoudnessBox;  // Insert moves the copy's loudness to the original's
    widgets::CheckBox* convertBox;        // Insert converts an MP3 of another form to the original's

    // Shows the track and its tag as handed over, with an empty name field beside the
    // tag of the file chosen last, and checks the track, modally; returns how the user
    // left the window.
    SwitchOutcome Open(const TrackToSwitch& track);

    void ApplyLanguage(Language language);

    void OnOpenClicked();    // Open Your MP3!
    void OnInsertClicked();  // INSERT YOUR MP3 !!!
    void OnCancelClicked();  // CANCEL

private:
    // Shows the chosen file's name and tag and checks it.
    void TakeChosen(const std::string& path);
    void CheckOriginal();
    void CheckChosen();
    void ShowChecks();
    void ShowListening(const ListeningNews& news);
    // The chosen file, once its name stands unchanged in the name field.
    std::string ChosenInField() const;
    // Waits for the chosen file's check, and checks it again where the file changed
    // after it was checked, so that Insert acts on what it checked; false when the
    // user gave up waiting, or the file would not hold still.
    bool ChosenCheckedAsItIs();
    bool ChangedSinceChecked() const;
    enum class Insertion { Copy, Convert };
    // How Insert puts the chosen file in: asks where the check says the game will not
    // play it (offering to convert a song the converter reads) or it could not be
    // checked; nothing where the user gave up.
    std::optional<Insertion> InsertionAfterQuestion();
    // Whether Insert converts the chosen file without asking.
    bool ConvertsUnasked() const;
    // Replaces the track with the chosen file, copied with its loudness moved by
    // `steps` or converted; a failure names the file at fault. Sets `calledOff` where
    // the user gave up waiting for the copy, and the track stayed as it was.
    std::optional<core::SwitchFailure> InsertCopied(int steps, bool& calledOff);
    std::optional<core::SwitchFailure> InsertConverted(bool& calledOff);
    std::optional<core::SwitchFailure> InsertWritten(TrackWriting writing, const ui::Caption& what, bool& calledOff);
    // Waits for the original's check where it still runs; false where the user gave up.
    bool OriginalChecked();
    // The gain steps that bring the chosen file as loud as the original, or nothing
    // where the user gave up waiting for the original's check.
    std::optional<int> GainStepsToOriginal();
    widgets::WaitTexts WaitTextsFor(const ui::Caption& what) const;

    const audio::Sound& sound_;
    CaptionBindings captions_;
    TrackToSwitch track_;     // the track of the current opening
    std::string chosenPath_;  // the file chosen last, kept from one opening to the next
    SwitchOutcome outcome_ = SwitchOutcome::CloseBox;
    Language language_ = Language::English;
    Listening* listening_;
    std::string playProblem_;  // shown beside the verdict until the next play or choice
    CheckState originalCheck_;
    CheckState chosenCheck_;
    // Last: they go first, while the window they report to is whole.
    std::unique_ptr<BackgroundCheck> originalJob_;
    std::unique_ptr<BackgroundCheck> chosenJob_;
};

}  // namespace ui
