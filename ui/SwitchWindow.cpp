#include "ui/SwitchWindow.h"

#include <QFont>
#include <cmath>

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

SwitchWindow::SwitchWindow(const audio::Sound& sound, audio::Player& player)
    : widgets::ModalWindow(180, 95, 375, 349, ""),
      openDialog(this),
      sound_(sound),
      listening_(new Listening(
          player, [this](const ListeningNews& news) { ShowListening(news); }, this))
{
    captions_.Bind(this, captions::SwitchTitle);
    switchBox = captions_.Bind(new widgets::GroupBox(this, 0, 0, 361, 321, ""), captions::SwitchBox);
    backupWarning = captions_.Bind(new widgets::Label(switchBox, 16, 240, ""), captions::BackupWarning);
    // Until a track is shown the values show the names the layout gave them.
    originalArtist = AddLabelledValue(switchBox, 16, 40, TrackValueIndent, "", "Label4");
    captions_.Bind(originalArtist.caption, captions::OriginalArtist);
    originalSong = AddLabelledValue(switchBox, 16, 56, TrackValueIndent, "", "Label5");
    captions_.Bind(originalSong.caption, captions::OriginalSong);
    tagArtist = AddLabelledValue(switchBox, 16, 80, TrackValueIndent, "actual Artist  : ", "Label5");
    tagTitle = AddLabelledValue(switchBox, 16, 96, TrackValueIndent, "actual Song  : ", "Label5");
    chosenArtist =
        AddLabelledValue(switchBox, 16, 192, ChosenValueIndent, "selected Artist  : ", "selected Artist  : ");
    chosenTitle = AddLabelledValue(switchBox, 16, 208, ChosenValueIndent, "selected Song  : ", "selected Artist  : ");
    trackEdit = new widgets::Edit(switchBox, 8, 16, 345, 21, "");
    openButton = captions_.Bind(new widgets::Button(switchBox, 96, 128, 169, 25, ""), captions::OpenButton);
    chosenEdit = new widgets::Edit(switchBox, 8, 160, 345, 21, "");
    insertButton = captions_.Bind(new widgets::Button(switchBox, 8, 264, 177, 49, ""), captions::InsertButton);
    cancelButton = captions_.Bind(new widgets::Button(switchBox, 192, 264, 161, 49, ""), captions::CancelButton);

    // What a check finds, and listening, in the room the rows leave: under the
    // track's rows, beside the open button, and under the chosen file's rows.
    originalLine = new widgets::TextLine(switchBox, 16, 110, 337, 16);
    playTrackButton = new widgets::Button(switchBox, 8, 128, 84, 25, "");
    playChosenButton = new widgets::Button(switchBox, 269, 128, 84, 25, "");
    verdictLine = new widgets::TextLine(switchBox, 16, 223, 232, 16);
    matchLoudnessBox =
        captions_.Bind(new widgets::CheckBox(switchBox, 252, 222, 101, 17, ""), captions::MatchLoudnessBox);
    // Shown only for an MP3 of another form than the original's, above Match loudness.
    convertBox = captions_.Bind(new widgets::CheckBox(switchBox, 252, 205, 101, 17, ""), captions::ConvertBox);
    convertBox->hide();
    listening_->Add(playTrackButton, captions::PlayTrackButton, [this] { return track_.path; });
    listening_->Add(playChosenButton, captions::PlayChosenButton, [this] { return ChosenInField(); });

    backupWarning->setFont(WarningFont());
    for (const LabelledValue& row : {chosenArtist, chosenTitle}) {
        row.caption->setFont(BoldFont());
        row.value->setFont(BoldFont());
    }

    widgets::OnEvent(openButton, &QPushButton::clicked, [this] { OnOpenClicked(); });
    widgets::OnEvent(insertButton, &QPushButton::clicked, [this] { OnInsertClicked(); });
    widgets::OnEvent(cancelButton, &QPushButton::clicked, [this] { OnCancelClicked(); });
    widgets::OnEvent(convertBox, &QCheckBox::toggled, [this] { ShowChecks(); });
}

SwitchWindow::~SwitchWindow() = default;

SwitchOutcome SwitchWindow::Open(const TrackToSwitch& track)
{
    track_ = track;
    trackEdit->SetText(track_.path);
    ShowOriginal({originalArtist.value, originalSong.value}, track_.original);
    // The track's ID3v1 tag as its last selection read it; the file is read again only
    // for the ID3v2 tag of a track that ends in no ID3v1 tag.
    ShowFileTags(sound_, {tagTitle.value, tagArtist.value}, track_.tag, track_.path);
    // Each opening starts without a choice, so that a file chosen for another track
    // is never inserted into this one by a single click; the tag rows of the file
    // chosen last stay, as does the open dialog's name, which takes it again.
    chosenEdit->SetText("");
    chosenCheck_ = {};
    chosenJob_.reset();
    matchLoudnessBox->setChecked(false);
    // Converting an MP3 costs quality: the user asks for it each time.
    convertBox->setChecked(false);
    playProblem_.clear();
    CheckOriginal();
    outcome_ = SwitchOutcome::CloseBox;
    ShowModal();
    // Closing the window ends its sound and its checks.
    listening_->Stop();
    originalJob_.reset();
    chosenJob_.reset();
    return outcome_;
}

// The texts of the track's tag rows and of the chosen file's rows stay English.
void SwitchWindow::ApplyLanguage(const Language language)
{
    language_ = language;
    captions_.Apply(language);
    listening_->ApplyLanguage(language);
    ShowChecks();
}

void SwitchWindow::OnOpenClicked()
{
    // A cancelled dialog takes the name confirmed last once more, as a choice made
    // again; before any choice it leaves the window as it is.
    openDialog.Execute();
    if (openDialog.FileName().empty())
        return;
    TakeChosen(openDialog.FileName());
}

void SwitchWindow::TakeChosen(const std::string& path)
{
    // What plays belongs to the choice the user has just left.
    listening_->Stop();
    playProblem_.clear();
    chosenPath_ = path;
    chosenEdit->SetText(chosenPath_);
    CheckChosen();
    // No artist or title of the file chosen before stays beside the new name, also
    // when the new file's tag cannot be read.
    const TagLabels chosenRows{chosenTitle.value, chosenArtist.value};
    ShowTag(chosenRows, core::Id3v1Tag{});
    core::Id3v1Tag tag;
    core::ReadId3v1Tag(chosenPath_, tag);
    ShowFileTags(sound_, chosenRows, tag, chosenPath_);
}

std::string SwitchWindow::ChosenInField() const
{
    return chosenEdit->Text() == chosenPath_ ? chosenPath_ : std::string();
}

void SwitchWindow::OnInsertClicked()
{
    // Only the file whose name and tag the window shows is ever copied.
    if (chosenPath_.empty() || chosenEdit->Text().empty()) {
        widgets::ShowMessage("SELECT YOUR MP3 FIRST!");
        return;
    }
    if (ChosenInField().empty()) {
        widgets::ShowMessage("THE NAME FIELD NO LONGER NAMES YOUR MP3 !!\n" + chosenEdit->Text() +
                             "\n\nChoose it again with \"Open Your MP3!\".");
        return;
    }
    if (!ChosenCheckedAsItIs())
        return;
    const std::optional<Insertion> insertion = InsertionAfterQuestion();
    if (!insertion)
        return;
    const std::optional<int> steps =
        *insertion == Insertion::Copy && matchLoudnessBox->isChecked() ? GainStepsToOriginal() : 0;
    if (!steps)
        return;
    // No file is held open while the track is replaced.
    listening_->Stop();
    bool calledOff = false;
    const std::optional<core::SwitchFailure> failure =
        *insertion == Insertion::Convert ? InsertConverted(calledOff) : InsertCopied(*steps, calledOff);
    if (failure) {
        if (!calledOff)
            widgets::ShowMessage("SWITCH FAILED !!\n" + failure->file + "\n" + failure->reason);
        return;
    }
    outcome_ = SwitchOutcome::Insert;
    Close();
}

bool SwitchWindow::ChosenCheckedAsItIs()
{
    // Once checked again, a file that has changed once more is changing still.
    for (int round = 0; round < 2; ++round) {
        if (chosenJob_ == nullptr && !chosenCheck_.result)
            CheckChosen();
        if (chosenJob_ != nullptr && !chosenJob_->Finish(WaitTextsFor(captions::WaitingForCheck)))
            return false;
        if (!ChangedSinceChecked())
            return true;
        CheckChosen();
    }
    widgets::ShowMessage("YOUR MP3 KEEPS CHANGING !!\n" + chosenPath_ +
                         "\n\nWait until it is written whole, then insert it.");
    return false;
}

bool SwitchWindow::ChangedSinceChecked() const
{
    if (!chosenCheck_.result || NotChecked(chosenCheck_))
        return false;
    const std::optional<platform::FileStamp>& checked = chosenCheck_.result->stamp;
    return !checked || platform::StampOf(chosenPath_) != checked;
}

std::optional<SwitchWindow::Insertion> SwitchWindow::InsertionAfterQuestion()
{
    if (ConvertsUnasked())
        return Insertion::Convert;
    if (NotChecked(chosenCheck_))
        return widgets::Confirm("THIS FILE COULD NOT BE CHECKED !!\n" + chosenPath_ + "\n" +
                                VerdictLine(chosenCheck_, originalCheck_, Language::English) +
                                "\n\nCopy it over the track all the same?")
                   ? std::optional(Insertion::Copy)
                   : std::nullopt;
    if (!WillNotPlay(chosenCheck_))
        return Insertion::Copy;
    // A song to convert needs the original's form, which its check tells.
    if (Convertible(chosenCheck_) && !OriginalChecked())
        return std::nullopt;
    const bool convertible = Convertible(chosenCheck_) && originalCheck_.result && originalCheck_.result->format;
    const std::string question = "THE GAME WILL NOT PLAY THIS FILE !!\n" + chosenPath_ + "\n" +
                                 VerdictLine(chosenCheck_, originalCheck_, Language::English, convertible);
    if (!convertible)
        return widgets::Confirm(question + "\n\nCopy it over the track all the same?") ? std::optional(Insertion::Copy)
                                                                                       : std::nullopt;
    switch (widgets::ConfirmOr(question + "\n\nConvert it, or copy it over the track as it is?", "Convert")) {
    case widgets::Answer::Other: return Insertion::Convert;
    case widgets::Answer::Ok: return Insertion::Copy;
    case widgets::Answer::Cancel: break;
    }
    return std::nullopt;
}

bool SwitchWindow::ConvertsUnasked() const
{
    return convertBox->isChecked() && OfAnotherForm(chosenCheck_, originalCheck_);
}

std::optional<core::SwitchFailure> SwitchWindow::InsertCopied(const int steps, bool& calledOff)
{
    if (steps == 0)
        return core::SwitchTrack(chosenPath_, track_.path);
    return InsertWritten(WithGain(sound_, chosenPath_, steps), captions::WritingMatched, calledOff);
}

// To the original's form, which its finished check tells, and where asked to its
// loudness; no 1.5 dB steps here, as the conversion scales the samples themselves.
std::optional<core::SwitchFailure> SwitchWindow::InsertConverted(bool& calledOff)
{
    const std::optional<audio::FileCheck>& original = originalCheck_.result;
    if (!original || !original->format)
        return core::SwitchFailure{track_.backup.value_or(track_.path), "the original's form is unknown"};
    audio::ConversionTarget target{*original->format, std::nullopt};
    if (matchLoudnessBox->isChecked() && original->loudness && std::isfinite(original->loudness->integratedLufs))
        target.loudnessLufs = original->loudness->integratedLufs;
    return InsertWritten(Converted(sound_, chosenPath_, target), captions::WritingConverted, calledOff);
}

// The window waits for the new content with a way out; the track changes only once
// the content is whole.
std::optional<core::SwitchFailure> SwitchWindow::InsertWritten(TrackWriting writing, const ui::Caption& what,
                                                               bool& calledOff)
{
    WrittenSwitch written(std::move(writing), chosenPath_, track_.path);
    const bool waited = widgets::WaitFor([&written] { return written.Ended(); },
                                         [&written] { return written.Progress(); }, WaitTextsFor(what));
    if (!waited)
        written.CallOff();
    std::optional<core::SwitchFailure> failure = written.Outcome();
    calledOff = !waited && failure.has_value();
    return failure;
}

bool SwitchWindow::OriginalChecked()
{
    return originalJob_ == nullptr || originalJob_->Finish(WaitTextsFor(captions::WaitingForCheck));
}

widgets::WaitTexts SwitchWindow::WaitTextsFor(const ui::Caption& what) const
{
    return {captions::SwitchTitle.In(language_), what.In(language_), captions::CancelButton.In(language_)};
}

// The gain steps that bring the chosen file as loud as the original; 0 where either
// loudness is unknown, so that the file is copied as it is.
std::optional<int> SwitchWindow::GainStepsToOriginal()
{
    if (!OriginalChecked())
        return std::nullopt;
    const auto loudnessOf = [](const CheckState& check) -> std::optional<audio::Loudness> {
        return check.result ? check.result->loudness : std::nullopt;
    };
    const std::optional<audio::Loudness> chosen = loudnessOf(chosenCheck_);
    const std::optional<audio::Loudness> original = loudnessOf(originalCheck_);
    if (!chosen || !original)
        return 0;
    return sound_.GainStepsFor(chosen->integratedLufs, chosen->truePeakDbtp, original->integratedLufs);
}

void SwitchWindow::OnCancelClicked()
{
    outcome_ = SwitchOutcome::Cancel;
    Close();
}

// The original is what the game shipped: the backup copy where there is one, since
// the track may have been switched already.
void SwitchWindow::CheckOriginal()
{
    const std::string original = track_.backup.value_or(track_.path);
    originalCheck_ = {true, std::nullopt};
    originalJob_ = std::make_unique<BackgroundCheck>(sound_, original, this, [this](const audio::FileCheck& result) {
        originalCheck_ = {false, result};
        ShowChecks();
    });
    ShowChecks();
}

void SwitchWindow::CheckChosen()
{
    chosenCheck_ = {};
    chosenJob_.reset();
    if (!chosenPath_.empty()) {
        chosenCheck_.running = true;
        chosenJob_ =
            std::make_unique<BackgroundCheck>(sound_, chosenPath_, this, [this](const audio::FileCheck& result) {
                chosenCheck_ = {false, result};
                ShowChecks();
            });
    }
    ShowChecks();
}

// A play that failed is told beside the verdict, which stays what the check found.
void SwitchWindow::ShowChecks()
{
    originalLine->SetText(OriginalLine(originalCheck_, chosenCheck_, language_));
    convertBox->setVisible(OfAnotherForm(chosenCheck_, originalCheck_));
    const bool converted = Convertible(chosenCheck_) || ConvertsUnasked();
    const std::string verdict = VerdictLine(chosenCheck_, originalCheck_, language_, converted);
    verdictLine->SetText(verdict.empty() || playProblem_.empty() ? verdict + playProblem_
                                                                 : verdict + " \u00B7 " + playProblem_);
}

void SwitchWindow::ShowListening(const ListeningNews& news)
{
    playProblem_ = news.problem;
    ShowChecks();
}

}  // namespace ui
