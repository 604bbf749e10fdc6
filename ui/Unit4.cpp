#include "ui/Unit4.h"

#include <QFont>

#include "core/TrackFiles.h"
#include "core/WorkingState.h"
#include "ui/TagDisplay.h"
#include "ui/Unit1.h"
#include "widgets/Dialogs.h"
#include "widgets/Events.h"

widgets::DeferredWindow<TForm4> Form4;

namespace {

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

TForm4::TForm4() : widgets::ModalWindow(180, 95, 375, 349, "Insert your MP3!"), OpenDialog1(this)
{
    // Created before the group box, which covers it.
    Label10 = new widgets::Label(this, 16, 96, "actual Song  : ");
    GroupBox1 = new widgets::GroupBox(this, 0, 0, 361, 321, "Switch Files !");
    Label1 = new widgets::Label(GroupBox1, 16, 240, "YOU DO HAVE YOUR FILES BACKUP'D, RIGHT ?");
    Label2 = new widgets::Label(GroupBox1, 16, 40, "original Artist  : ");
    Label3 = new widgets::Label(GroupBox1, 16, 56, "original Song  : ");
    Label4 = new widgets::Label(GroupBox1, 96, 40, "Label4");
    Label5 = new widgets::Label(GroupBox1, 96, 56, "Label5");
    Label6 = new widgets::Label(GroupBox1, 16, 208, "selected Song  : ");
    Label7 = new widgets::Label(GroupBox1, 16, 80, "actual Artist  : ");
    Label8 = new widgets::Label(GroupBox1, 96, 80, "Label5");
    Label9 = new widgets::Label(GroupBox1, 96, 96, "Label5");
    Label11 = new widgets::Label(GroupBox1, 16, 192, "selected Artist  : ");
    Label12 = new widgets::Label(GroupBox1, 16, 96, "actual Song  : ");
    Label13 = new widgets::Label(GroupBox1, 120, 192, "selected Artist  : ");
    Label14 = new widgets::Label(GroupBox1, 120, 208, "selected Artist  : ");
    Edit1 = new widgets::Edit(GroupBox1, 8, 16, 345, 21, "");
    Button1 = new widgets::Button(GroupBox1, 96, 128, 169, 25, "Open Your MP3!");
    Edit2 = new widgets::Edit(GroupBox1, 8, 160, 345, 21, "");
    Button2 = new widgets::Button(GroupBox1, 8, 264, 177, 49, "INSERT YOUR MP3 !!!");
    Button3 = new widgets::Button(GroupBox1, 192, 264, 161, 49, "CANCEL");
    OriginalTexts.Artist = Label4;
    OriginalTexts.Song = Label5;
    ActualTag.Title = Label9;
    ActualTag.Artist = Label8;
    SelectedTag.Title = Label14;
    SelectedTag.Artist = Label13;

    Label1->setFont(WarningFont());
    for (widgets::Label* const label : {Label6, Label11, Label13, Label14})
        label->setFont(BoldFont());

    widgets::OnEvent(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    widgets::OnEvent(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    widgets::OnEvent(Button3, &QPushButton::clicked, [this] { Button3Click(); });
}

void TForm4::Button1Click()
{
    // A cancelled dialog leaves the window as it was: the name the dialog keeps may
    // have been chosen for another track.
    if (!OpenDialog1.Execute())
        return;
    core::Mp3Path = OpenDialog1.FileName();
    Edit2->SetText(core::Mp3Path);
    // No artist or title of the file chosen before stays beside the new name, also
    // when the new file's tag cannot be read.
    ui::ShowTag(SelectedTag, core::Id3v1Tag{});
    core::ReadID3Tag(core::Mp3Path, core::Mp3Tag);
    ui::ShowTag(SelectedTag, core::Mp3Tag);
}

void TForm4::Button2Click()
{
    // Only the file whose name and tag the window shows is ever copied.
    if (core::Mp3Path.empty() || Edit2->Text() != core::Mp3Path) {
        widgets::ShowMessage("SELECT YOUR MP3 FIRST!");
        return;
    }
    const platform::FileResult result = core::SwitchTrack(core::Mp3Path, core::TrackPath);
    if (!result) {
        widgets::ShowMessage("SWITCH FAILED !!\n" + core::TrackPath + "\n" + result.reason);
        return;
    }
    Close();
    Form1->Button6->setEnabled(false);
}

void TForm4::Button3Click()
{
    Close();
    Form1->Button6->setEnabled(false);
}
