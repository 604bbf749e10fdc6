// The main window's layout, the binding of its events to their handlers, and the
// handlers that only open a window, end the run or set the language.

#include "ui/Unit1.h"

#include <QWidget>
#include <iterator>
#include <string>

#include "ui/Captions.h"
#include "ui/Maker.h"
#include "ui/Unit3.h"
#include "ui/Unit5.h"
#include "widgets/Application.h"
#include "widgets/Dialogs.h"
#include "widgets/Events.h"
#include "widgets/Look.h"

// Null until assigned. The directory picker and the switch window reach the main window's controls
// through it, so it must be set before their handlers run.
TForm1* Form1 = nullptr;

// Creates the controls first, then sets the tab order and binds the events. The control pointers
// have no initial value, so each must be created above the first line that uses it.
TForm1::TForm1() : widgets::ClassicMainWindow(104, 38, 526, 465, "Zorvan 3 - Music Changer V.03 (Quibbed)")
{
    Panel1 = new widgets::Panel(Client(), 417);

    GroupBox1 = new widgets::GroupBox(Panel1, 8, 8, 489, 57, "STEP - ONE [Enter your Zorvan3 Directory]");
    widgets::SetBackgroundColor(GroupBox1, widgets::ScrollBarColor());
    Edit1 = new widgets::Edit(GroupBox1, 8, 24, 329, 21, "E:\\GAMES\\ZORVAN3");
    Button1 = new widgets::Button(GroupBox1, 416, 24, 65, 25, "OK!");
    Button4 = new widgets::Button(GroupBox1, 344, 24, 65, 25, "Browse");

    GroupBox2 = new widgets::GroupBox(Panel1, 256, 72, 241, 89, "STEP - TWO [Backup your old files!]");
    Button2 = new widgets::Button(GroupBox2, 40, 24, 161, 25, "BackUp");
    ProgressBar1 = new widgets::ProgressBar(GroupBox2, 16, 56, 209, 16, 0, 20, 1);

    GroupBox3 = new widgets::GroupBox(Panel1, 8, 72, 241, 337, "STEP - THREE [View your music]");
    // Captions stand at left 8 and their values at left 88, paired by their top: 256 and 272 for
    // the original artist and song, 296 and 312 for the actual ones. The values' first texts stay
    // until a track is selected.
    Label2 = new widgets::Label(GroupBox3, 8, 256, "original Artist  : ");
    Label4 = new widgets::Label(GroupBox3, 88, 256, "Label4");
    Label5 = new widgets::Label(GroupBox3, 88, 272, "Label5");
    Label3 = new widgets::Label(GroupBox3, 8, 272, "original Song  : ");
    Label7 = new widgets::Label(GroupBox3, 8, 296, "actual Artist  : ");
    Label6 = new widgets::Label(GroupBox3, 8, 312, "actual Song  : ");
    Label8 = new widgets::Label(GroupBox3, 88, 296, "Label5");
    Label9 = new widgets::Label(GroupBox3, 88, 312, "Label5");
    // The track handlers fill the labels through these two groups, so a label that is replaced or
    // moved to another row must be changed here too.
    OriginalTexts.Artist = Label4;
    OriginalTexts.Song = Label5;
    ActualTag.Title = Label9;
    ActualTag.Artist = Label8;
    FileListBox1 = new widgets::FileListBox(GroupBox3, 8, 16, 225, 225, "*.mus");
    FileListBox1->SetItemHeight(13);

    // Spans 256 to 497 across and 280 to 337 down in the panel. Restore starts at 296, 296 and
    // ends at 457, 321, so it lies within the frame; moving one means moving the other.
    GroupBox4 = new widgets::GroupBox(Panel1, 256, 280, 241, 57, "Restore original files");
    // A child of the panel, not of the box whose frame it sits in: created after the
    // box, it lies above it and takes its own clicks.
    Button3 = new widgets::Button(Panel1, 296, 296, 161, 25, "Restore");
    // Button1Click enables it once a backup marker exists.
    Button3->setEnabled(false);

    GroupBox5 = new widgets::GroupBox(Panel1, 256, 344, 249, 57, "Menu");
    Button5 = new widgets::Button(GroupBox5, 128, 24, 105, 25, "Exit");
    Button7 = new widgets::Button(GroupBox5, 16, 24, 105, 25, "Help me");

    GroupBox6 = new widgets::GroupBox(Panel1, 256, 176, 241, 65, "STEP - FOUR (Switch selected File!)");
    Button6 = new widgets::Button(GroupBox6, 40, 24, 161, 25, "switch this file");
    // Selecting a track enables it. The switch window disables it again after a successful insert
    // or CANCEL, so this button then needs a new selection.
    Button6->setEnabled(false);

    LA1 = widgets::MenuItem::AddDropDown(Menu(), "Language");
    English1 = LA1->AddCommand("English");
    German1 = LA1->AddCommand("Deutsch");
    About1 = widgets::MenuItem::AddCommand(Menu(), "About");
    Exit1 = widgets::MenuItem::AddCommand(Menu(), "Exit");

    // The four steps in reading order, then the menu box, then switching.
    QWidget* const keyboardOrder[] = {Edit1,   Button1, Button4, Button2, FileListBox1,
                                      Button3, Button5, Button7, Button6};
    // Starts at 1 because each pass links a control to the one before it: nine entries give eight
    // links, from Edit1 to Button1 up to Button7 to Button6.
    for (std::size_t i = 1; i < std::size(keyboardOrder); ++i)
        QWidget::setTabOrder(keyboardOrder[i - 1], keyboardOrder[i]);
    Edit1->setFocus();

    widgets::OnEvent(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    widgets::OnEvent(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    widgets::OnEvent(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    widgets::OnEvent(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    widgets::OnEvent(FileListBox1, &widgets::FileListBox::Click, [this] { FileListBox1Click(); });
    widgets::OnEvent(FileListBox1, &widgets::FileListBox::DblClick, [this] { FileListBox1DblClick(); });
    // The handler takes the file name from the list and not from its sender, so the button can
    // share it with the double click.
    widgets::OnEvent(Button6, &QPushButton::clicked, [this] { FileListBox1DblClick(); });
    widgets::OnEvent(Button7, &QPushButton::clicked, [this] { Button7Click(); });
    widgets::OnEvent(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    widgets::OnEvent(English1, &widgets::MenuItem::Click, [this] { English1Click(); });
    widgets::OnEvent(German1, &widgets::MenuItem::Click, [this] { German1Click(); });
    widgets::OnEvent(About1, &widgets::MenuItem::Click, [this] { About1Click(); });
    widgets::OnEvent(Exit1, &widgets::MenuItem::Click, [this] { Exit1Click(); });
}

// Nothing is read back here, because the picker writes the chosen folder into Edit1 itself. The
// folder is accepted only when OK is pressed.
void TForm1::Button4Click()
{
    Form3->ShowModal();
}

void TForm1::Button7Click()
{
    Form5->ShowModal();
}

// Makes the same call as the menu bar's Exit command, so both ways out end the run alike.
void TForm1::Button5Click()
{
    widgets::Application::Current()->Terminate();
}

void TForm1::Exit1Click()
{
    widgets::Application::Current()->Terminate();
}

void TForm1::About1Click()
{
    widgets::ShowMessage("ZORVAN MUSIC CHANGER V.01 - " + std::string(maker::WebAddressCapitals));
}

// The window keeps no record of the language; the choice goes straight to SetCaptions.
void TForm1::English1Click()
{
    ui::SetCaptions(ui::Language::English);
}

void TForm1::German1Click()
{
    ui::SetCaptions(ui::Language::German);
}
