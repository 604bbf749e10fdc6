// The main window's layout, the binding of its events to their handlers, the
// secondary windows it owns, and the handlers that only open a window, end the run
// or set the language.

#include "ui/MainWindow.h"

#include <QTimer>
#include <QWidget>
#include <iterator>
#include <string>

#include "platform/Paths.h"
#include "ui/FolderPicker.h"
#include "ui/GameSearch.h"
#include "ui/HelpWindow.h"
#include "ui/Maker.h"
#include "ui/SwitchWindow.h"
#include "widgets/Application.h"
#include "widgets/Dialogs.h"
#include "widgets/Events.h"
#include "widgets/Look.h"

namespace ui {

namespace {

// Where each value label of step three begins, right of its caption.
constexpr int ValueIndent = 80;

}  // namespace

MainWindow::MainWindow(const audio::Sound& sound, audio::Player::OutputMaker output)
    : widgets::ClassicMainWindow(104, 38, 526, 465, "Zorvan 3 - Music Changer V.03 (Quibbed)"),
      sound_(sound),
      player_(sound.MakePlayer(std::move(output))),
      listening_(new Listening(
          *player_, [this](const ListeningNews& news) { ShowListening(news); }, this))
{
    panel = new widgets::Panel(Client(), 417);

    folderBox = captions_.Bind(new widgets::GroupBox(panel, 8, 8, 489, 57, ""), captions::FolderStep);
    widgets::SetBackgroundColor(folderBox, widgets::ScrollBarColor());
    folderEdit = new widgets::Edit(folderBox, 8, 24, 329, 21, "E:\\GAMES\\ZORVAN3");
    okButton = captions_.Bind(new widgets::Button(folderBox, 416, 24, 65, 25, ""), captions::OkButton);
    browseButton = captions_.Bind(new widgets::Button(folderBox, 344, 24, 65, 25, ""), captions::BrowseButton);

    backupBox = captions_.Bind(new widgets::GroupBox(panel, 256, 72, 241, 89, ""), captions::BackupStep);
    backupButton = captions_.Bind(new widgets::Button(backupBox, 40, 24, 161, 25, ""), captions::BackupButton);
    backupProgress = new widgets::ProgressBar(backupBox, 16, 56, 209, 16, 0, 20, 1);

    tracksBox = captions_.Bind(new widgets::GroupBox(panel, 8, 72, 241, 337, ""), captions::TracksStep);
    // Until a track is selected the values show the names the layout gave them.
    originalArtist = AddLabelledValue(tracksBox, 8, 256, ValueIndent, "original Artist  : ", "Label4");
    originalSong = AddLabelledValue(tracksBox, 8, 272, ValueIndent, "original Song  : ", "Label5");
    tagArtist = AddLabelledValue(tracksBox, 8, 296, ValueIndent, "actual Artist  : ", "Label5");
    tagTitle = AddLabelledValue(tracksBox, 8, 312, ValueIndent, "actual Song  : ", "Label5");
    trackList = new widgets::FileListBox(tracksBox, 8, 16, 225, 225, "*.mus");
    trackList->SetItemHeight(13);

    restoreBox = captions_.Bind(new widgets::GroupBox(panel, 256, 280, 241, 57, ""), captions::RestoreBox);
    // A child of the panel, not of the box whose frame it sits in: created after the
    // box, it lies above it and takes its own clicks.
    restoreButton = captions_.Bind(new widgets::Button(panel, 296, 296, 161, 25, ""), captions::RestoreButton);
    restoreButton->setEnabled(false);

    menuBox = captions_.Bind(new widgets::GroupBox(panel, 256, 344, 249, 57, ""), captions::MenuBox);
    exitButton = captions_.Bind(new widgets::Button(menuBox, 128, 24, 105, 25, ""), captions::ExitButton);
    helpButton = captions_.Bind(new widgets::Button(menuBox, 16, 24, 105, 25, ""), captions::HelpButton);

    switchBox = captions_.Bind(new widgets::GroupBox(panel, 256, 176, 241, 65, ""), captions::SwitchStep);
    switchButton = captions_.Bind(new widgets::Button(switchBox, 40, 24, 161, 25, ""), captions::SwitchButton);
    switchButton->setEnabled(false);

    // Listening, in the room between step four and Restore.
    playTrackButton = new widgets::Button(panel, 256, 244, 118, 21, "");
    playOriginalButton = new widgets::Button(panel, 379, 244, 118, 21, "");
    playLine = new widgets::TextLine(panel, 256, 266, 241, 13);
    playTrackButton->setEnabled(false);
    playOriginalButton->setEnabled(false);
    listening_->Add(playTrackButton, captions::PlayTrackButton, [this] { return session_.trackPath; });
    listening_->Add(playOriginalButton, captions::PlayOriginalButton, [this] { return SelectedOriginal(); });

    languageMenu = captions_.Bind(widgets::MenuItem::AddDropDown(Menu(), ""), captions::LanguageMenu);
    englishItem = captions_.Bind(languageMenu->AddCommand(""), captions::EnglishItem);
    germanItem = captions_.Bind(languageMenu->AddCommand(""), captions::GermanItem);
    aboutItem = captions_.Bind(widgets::MenuItem::AddCommand(Menu(), ""), captions::AboutItem);
    exitItem = captions_.Bind(widgets::MenuItem::AddCommand(Menu(), ""), captions::ExitItem);

    // The four steps in reading order, then the menu box, then switching, then listening.
    QWidget* const keyboardOrder[] = {folderEdit,   okButton,        browseButton,      backupButton,
                                      trackList,    restoreButton,   exitButton,        helpButton,
                                      switchButton, playTrackButton, playOriginalButton};
    for (std::size_t i = 1; i < std::size(keyboardOrder); ++i)
        QWidget::setTabOrder(keyboardOrder[i - 1], keyboardOrder[i]);
    folderEdit->setFocus();

    widgets::OnEvent(okButton, &QPushButton::clicked, [this] { OnOkClicked(); });
    widgets::OnEvent(browseButton, &QPushButton::clicked, [this] { OnBrowseClicked(); });
    widgets::OnEvent(backupButton, &QPushButton::clicked, [this] { OnBackupClicked(); });
    widgets::OnEvent(restoreButton, &QPushButton::clicked, [this] { OnRestoreClicked(); });
    widgets::OnEvent(trackList, &widgets::FileListBox::Click, [this] { OnTrackSelected(); });
    widgets::OnEvent(trackList, &widgets::FileListBox::DblClick, [this] { OnSwitchRequested(); });
    widgets::OnEvent(switchButton, &QPushButton::clicked, [this] { OnSwitchRequested(); });
    widgets::OnEvent(helpButton, &QPushButton::clicked, [this] { OnHelpClicked(); });
    widgets::OnEvent(exitButton, &QPushButton::clicked, [this] { OnExitClicked(); });
    widgets::OnEvent(englishItem, &widgets::MenuItem::Click, [this] { OnEnglishChosen(); });
    widgets::OnEvent(germanItem, &widgets::MenuItem::Click, [this] { OnGermanChosen(); });
    widgets::OnEvent(aboutItem, &widgets::MenuItem::Click, [this] { OnAboutChosen(); });
    widgets::OnEvent(exitItem, &widgets::MenuItem::Click, [this] { OnExitChosen(); });
}

MainWindow::~MainWindow() = default;

FolderPicker& MainWindow::Picker()
{
    if (!picker_) {
        picker_ = std::make_unique<FolderPicker>();
        picker_->ApplyLanguage(language_);
    }
    return *picker_;
}

SwitchWindow& MainWindow::Switcher()
{
    if (!switchWindow_) {
        switchWindow_ = std::make_unique<SwitchWindow>(sound_, *player_);
        switchWindow_->ApplyLanguage(language_);
    }
    return *switchWindow_;
}

HelpWindow& MainWindow::Help()
{
    if (!helpWindow_)
        helpWindow_ = std::make_unique<HelpWindow>();
    return *helpWindow_;
}

// Queued, so that the window is on the screen before the search takes its share of
// the machine.
void MainWindow::showEvent(QShowEvent* event)
{
    widgets::ClassicMainWindow::showEvent(event);
    if (searchStarted_)
        return;
    searchStarted_ = true;
    QTimer::singleShot(0, this, [this] {
        gameSearch_ = std::make_unique<GameSearch>(this, [this](const std::vector<std::string>& folders) {
            widgets::RunHandler([this, &folders] { OnGamesFound(folders); });
        });
    });
}

// Offered, not imposed: the field keeps what it shows until the user chooses.
void MainWindow::OnGamesFound(const std::vector<std::string>& folders)
{
    foundGames_ = folders;
    folderEdit->SetSuggestions(folders);
}

void MainWindow::OnBrowseClicked()
{
    if (!foundGames_.empty())
        Picker().StartAt(foundGames_.front());
    if (const std::optional<std::string> folder = Picker().Pick())
        folderEdit->SetText(*folder);
}

void MainWindow::OnHelpClicked()
{
    Help().ShowModal();
}

void MainWindow::OnExitClicked()
{
    widgets::Application::Current()->Terminate();
}

void MainWindow::OnExitChosen()
{
    widgets::Application::Current()->Terminate();
}

void MainWindow::OnAboutChosen()
{
    widgets::ShowMessage("ZORVAN MUSIC CHANGER V.01 - " + std::string(maker::WebAddressCapitals));
}

void MainWindow::OnEnglishChosen()
{
    SetLanguage(Language::English);
}

void MainWindow::OnGermanChosen()
{
    SetLanguage(Language::German);
}

void MainWindow::SetLanguage(const Language language)
{
    language_ = language;
    ApplyLanguage(language);
    if (picker_)
        picker_->ApplyLanguage(language);
    if (switchWindow_)
        switchWindow_->ApplyLanguage(language);
}

// The window's title and the texts outside the table stay English.
void MainWindow::ApplyLanguage(const Language language)
{
    captions_.Apply(language);
    listening_->ApplyLanguage(language);
}

void MainWindow::ShowListening(const ListeningNews& news)
{
    if (news.playing)
        playLine->SetText("\u266A " + platform::NameOf(news.file));
    else
        playLine->SetText(news.problem);
}

}  // namespace ui
