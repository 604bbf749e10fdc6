#pragma once
// The main window: four numbered steps in framed boxes, a box for Exit and Help, a
// box that frames Restore, and the menu bar. It owns its session and the
// secondary windows, makes each of them when it is first needed, hands them what
// they need and decides itself what its own controls show.

#include <memory>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "core/Session.h"
#include "ui/CaptionBindings.h"
#include "ui/Language.h"
#include "ui/Listening.h"
#include "ui/TrackTexts.h"
#include "widgets/Controls.h"
#include "widgets/FileListBox.h"
#include "widgets/Menus.h"
#include "widgets/Window.h"

namespace ui {

class FolderPicker;
class GameSearch;
class HelpWindow;
class SwitchWindow;

class MainWindow : public widgets::ClassicMainWindow {
    Q_OBJECT
public:
    // Plays, checks and reads tags with `sound`, which lives as long as the program.
    // Sound goes where `output` makes it, the system's sound when empty, opened when
    // the user first plays something.
    explicit MainWindow(const audio::Sound& sound, audio::Player::OutputMaker output = {});
    ~MainWindow() override;

    // Controls, owned by their Qt parents.
    widgets::Panel* panel;                 // raised panel under every box, docked to the top
    widgets::GroupBox* folderBox;          // step one: the game folder
    widgets::Edit* folderEdit;             // the game folder as typed or picked
    widgets::Button* okButton;             // "OK!": checks the folder and lists its tracks
    widgets::Button* browseButton;         // opens the folder picker
    widgets::GroupBox* backupBox;          // step two: backing the tracks up
    widgets::Button* backupButton;         // "BackUp"
    widgets::ProgressBar* backupProgress;  // one step per track backed up
    widgets::GroupBox* tracksBox;          // step three: the track list and the selected track's texts
    LabelledValue originalArtist;          // the selected track's artist as the game shipped it
    LabelledValue originalSong;            // ... and its song
    LabelledValue tagArtist;               // the artist in the selected track's tag
    LabelledValue tagTitle;                // the title in the selected track's tag
    widgets::FileListBox* trackList;       // the music folder's tracks
    widgets::GroupBox* restoreBox;         // frames Restore, which is not its child
    widgets::Button* restoreButton;        // "Restore"
    widgets::GroupBox* menuBox;            // "Menu": Exit and Help
    widgets::Button* exitButton;           // "Exit"
    widgets::Button* helpButton;           // "Help me": opens the help window
    widgets::GroupBox* switchBox;          // step four: switching the selected track
    widgets::Button* switchButton;         // "switch this file": opens the switch window
    widgets::MenuItem* languageMenu;       // "Language" drop-down
    widgets::MenuItem* englishItem;        // "English"
    widgets::MenuItem* germanItem;         // "Deutsch"
    widgets::MenuItem* aboutItem;          // "About", a command on the bar
    widgets::MenuItem* exitItem;           // "Exit", a command on the bar
    widgets::Button* playTrackButton;      // plays the selected track as it is now
    widgets::Button* playOriginalButton;   // plays the selected track's backup copy
    widgets::TextLine* playLine;           // which file plays, or why none could

    // What the window knows so far: the accepted game folder and the selected track.
    const core::Session& Session() const { return session_; }

    // The secondary windows, each made the first time it is reached and kept for the
    // rest of the run.
    FolderPicker& Picker();
    SwitchWindow& Switcher();
    HelpWindow& Help();

    // Event handlers.
    void OnOkClicked();                                          // game folder check
    void OnBrowseClicked();                                      // folder picker
    void OnBackupClicked();                                      // BackUp
    void OnRestoreClicked();                                     // Restore
    void OnTrackSelected();                                      // track details
    void OnSwitchRequested();                                    // switch window, by double-click or the switch button
    void OnHelpClicked();                                        // help window
    void OnExitClicked();                                        // Exit button
    void OnEnglishChosen();                                      // Language, English
    void OnGermanChosen();                                       // Language, Deutsch
    void OnAboutChosen();                                        // About
    void OnExitChosen();                                         // Exit command of the menu
    void OnGamesFound(const std::vector<std::string>& folders);  // the game search's result

protected:
    // Starts the search for the game once the window is first shown.
    void showEvent(QShowEvent* event) override;

private:
    // Sets the captions of this window and of the secondary windows made so far;
    // a window made later starts in the language chosen last.
    void SetLanguage(Language language);
    void ApplyLanguage(Language language);
    // The selected track's backup copy, or nothing where it has none.
    std::string SelectedOriginal() const;
    // The original can be played only where there is one.
    void OfferOriginal();
    void ShowListening(const ListeningNews& news);

    core::Session session_;
    const audio::Sound& sound_;
    // Before the windows that play through it, so that it goes after them.
    const std::unique_ptr<audio::Player> player_;
    Listening* listening_;
    CaptionBindings captions_;
    Language language_ = Language::English;
    // Declared in the order the windows were designed to be made, so they go in the
    // reverse order, before the main window itself.
    std::unique_ptr<FolderPicker> picker_;
    std::unique_ptr<SwitchWindow> switchWindow_;
    std::unique_ptr<HelpWindow> helpWindow_;
    // The game's folders where the stores keep games, in the finder's order.
    std::vector<std::string> foundGames_;
    bool searchStarted_ = false;
    // Last, so that it is called off before anything its result would reach goes.
    std::unique_ptr<GameSearch> gameSearch_;
};

}  // namespace ui
