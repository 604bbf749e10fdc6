#include "ui/SwitchWindow.h"

#include <QFont>

#include "core/TrackFiles.h"
#include "widgets/Dialogs.h"
#include "widgets/Events.h"

namespace ui {

namespace {

// Where the value labels begin, right of their captions: the track's rows, and the
// chosen file's rows, whose bold captions are wider.
constexpr int TrackValueIndent = 80;
constexpr int ChosenValueIndent = 104;

// The window's font in bold, for the rows that describe the chosen file.
QFont BoldFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

QFont WarningFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(13);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    return font;
}

}  // namespace

SwitchWindow::SwitchWindow(core::Session& session)
    : widgets::ModalWindow(180, 95, 375, 349, captions::SwitchTitle.english), openDialog(this), session_(session)
{
    const Language start = Language::English;
    switchBox = new widgets::GroupBox(this, 0, 0, 361, 321, captions::SwitchBox.In(start));
    backupWarning = new widgets::Label(switchBox, 16, 240, captions::BackupWarning.In(start));
    // Until a track is shown the values show the names the layout gave them.
    originalArtist =
        AddLabelledValue(switchBox, 16, 40, TrackValueIndent, captions::OriginalArtist.In(start), "Label4");
    originalSong = AddLabelledValue(switchBox, 16, 56, TrackValueIndent, captions::OriginalSong.In(start), "Label5");
    tagArtist = AddLabelledValue(switchBox, 16, 80, TrackValueIndent, "actual Artist  : ", "Label5");
    tagTitle = AddLabelledValue(switchBox, 16, 96, TrackValueIndent, "actual Song  : ", "Label5");
    chosenArtist =
        AddLabelledValue(switchBox, 16, 192, ChosenValueIndent, "selected Artist  : ", "selected Artist  : ");
    chosenTitle = AddLabelledValue(switchBox, 16, 208, ChosenValueIndent, "selected Song  : ", "selected Artist  : ");
    trackEdit = new widgets::Edit(switchBox, 8, 16, 345, 21, "");
    openButton = new widgets::Button(switchBox, 96, 128, 169, 25, captions::OpenButton.In(start));
    chosenEdit = new widgets::Edit(switchBox, 8, 160, 345, 21, "");
    insertButton = new widgets::Button(switchBox, 8, 264, 177, 49, captions::InsertButton.In(start));
    cancelButton = new widgets::Button(switchBox, 192, 264, 161, 49, captions::CancelButton.In(start));

    backupWarning->setFont(WarningFont());
    for (const LabelledValue& row : {chosenArtist, chosenTitle}) {
        row.caption->setFont(BoldFont());
        row.value->setFont(BoldFont());
    }

    widgets::OnEvent(openButton, &QPushButton::clicked, [this] { OnOpenClicked(); });
    widgets::OnEvent(insertButton, &QPushButton::clicked, [this] { OnInsertClicked(); });
    widgets::OnEvent(cancelButton, &QPushButton::clicked, [this] { OnCancelClicked(); });
}

SwitchOutcome SwitchWindow::Open()
{
    trackEdit->SetText(session_.trackPath);
    chosenEdit->SetText("");
    ShowOriginal(session_.catalogueNames, session_.trackPath, {originalArtist.value, originalSong.value},
                 CatalogueTexts::SwitchWindow);
    // The track's tag as its last selection read it; the file is not read again.
    ShowTag({tagTitle.value, tagArtist.value}, session_.trackTag);
    outcome_ = {};
    ShowModal();
    return outcome_;
}

// The texts of the track's tag rows and of the chosen file's rows stay English.
void SwitchWindow::ApplyLanguage(const Language language)
{
    SetCaption(captions::SwitchTitle.In(language));
    openButton->SetCaption(captions::OpenButton.In(language));
    insertButton->SetCaption(captions::InsertButton.In(language));
    cancelButton->SetCaption(captions::CancelButton.In(language));
    switchBox->SetCaption(captions::SwitchBox.In(language));
    backupWarning->SetCaption(captions::BackupWarning.In(language));
    originalArtist.caption->SetCaption(captions::OriginalArtist.In(language));
    originalSong.caption->SetCaption(captions::OriginalSong.In(language));
}

void SwitchWindow::OnOpenClicked()
{
    // A cancelled dialog leaves the window as it was: the name the dialog keeps may
    // have been chosen for another track.
    if (!openDialog.Execute())
        return;
    session_.chosenPath = openDialog.FileName();
    chosenEdit->SetText(session_.chosenPath);
    // No artist or title of the file chosen before stays beside the new name, also
    // when the new file's tag cannot be read.
    const TagLabels chosenTag{chosenTitle.value, chosenArtist.value};
    ShowTag(chosenTag, core::Id3v1Tag{});
    core::ReadID3Tag(session_.chosenPath, session_.chosenTag);
    ShowTag(chosenTag, session_.chosenTag);
}

void SwitchWindow::OnInsertClicked()
{
    // Only the file whose name and tag the window shows is ever copied.
    if (session_.chosenPath.empty() || chosenEdit->Text() != session_.chosenPath) {
        widgets::ShowMessage("SELECT YOUR MP3 FIRST!");
        return;
    }
    if (const auto failure = core::SwitchTrack(session_.chosenPath, session_.trackPath)) {
        widgets::ShowMessage("SWITCH FAILED !!\n" + failure->file + "\n" + failure->reason);
        return;
    }
    outcome_ = {SwitchOutcome::Ending::Insert, session_.chosenPath};
    Close();
}

void SwitchWindow::OnCancelClicked()
{
    outcome_.ending = SwitchOutcome::Ending::Cancel;
    Close();
}

}  // namespace ui
