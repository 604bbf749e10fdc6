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
#include "vcl/Application.h"
#include "vcl/Dialogs.h"
#include "vcl/Events.h"
#include "vcl/Look.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : vcl::TMainForm(104, 38, 526, 465, "Zorvan 3 - Music Changer V.03 (Quibbed)")
{
    Panel1 = new vcl::TPanel(Client(), 417);

    GroupBox1 = new vcl::TGroupBox(Panel1, 8, 8, 489, 57, "STEP - ONE [Enter your Zorvan3 Directory]");
    vcl::SetBackgroundColor(GroupBox1, vcl::ScrollBarColor());
    Edit1 = new vcl::TEdit(GroupBox1, 8, 24, 329, 21, "E:\\GAMES\\ZORVAN3");
    Button1 = new vcl::TButton(GroupBox1, 416, 24, 65, 25, "OK!");
    Button4 = new vcl::TButton(GroupBox1, 344, 24, 65, 25, "Browse");

    GroupBox2 = new vcl::TGroupBox(Panel1, 256, 72, 241, 89, "STEP - TWO [Backup your old files!]");
    Button2 = new vcl::TButton(GroupBox2, 40, 24, 161, 25, "BackUp");
    ProgressBar1 = new vcl::TProgressBar(GroupBox2, 16, 56, 209, 16, 0, 20, 1);

    GroupBox3 = new vcl::TGroupBox(Panel1, 8, 72, 241, 337, "STEP - THREE [View your music]");
    Label2 = new vcl::TLabel(GroupBox3, 8, 256, "original Artist  : ");
    Label4 = new vcl::TLabel(GroupBox3, 88, 256, "Label4");
    Label5 = new vcl::TLabel(GroupBox3, 88, 272, "Label5");
    Label3 = new vcl::TLabel(GroupBox3, 8, 272, "original Song  : ");
    Label7 = new vcl::TLabel(GroupBox3, 8, 296, "actual Artist  : ");
    Label6 = new vcl::TLabel(GroupBox3, 8, 312, "actual Song  : ");
    Label8 = new vcl::TLabel(GroupBox3, 88, 296, "Label5");
    Label9 = new vcl::TLabel(GroupBox3, 88, 312, "Label5");
    OriginalTexts.Artist = Label4;
    OriginalTexts.Song = Label5;
    ActualTag.Title = Label9;
    ActualTag.Artist = Label8;
    FileListBox1 = new vcl::TFileListBox(GroupBox3, 8, 16, 225, 225, "*.mus");
    FileListBox1->SetItemHeight(13);

    GroupBox4 = new vcl::TGroupBox(Panel1, 256, 280, 241, 57, "Restore original files");
    // A child of the panel, not of the box whose frame it sits in: created after the
    // box, it lies above it and takes its own clicks.
    Button3 = new vcl::TButton(Panel1, 296, 296, 161, 25, "Restore");
    Button3->setEnabled(false);

    GroupBox5 = new vcl::TGroupBox(Panel1, 256, 344, 249, 57, "Menu");
    Button5 = new vcl::TButton(GroupBox5, 128, 24, 105, 25, "Exit");
    Button7 = new vcl::TButton(GroupBox5, 16, 24, 105, 25, "Help me");

    GroupBox6 = new vcl::TGroupBox(Panel1, 256, 176, 241, 65, "STEP - FOUR (Switch selected File!)");
    Button6 = new vcl::TButton(GroupBox6, 40, 24, 161, 25, "switch this file");
    Button6->setEnabled(false);

    LA1 = vcl::TMenuItem::AddDropDown(Menu(), "Language");
    English1 = LA1->AddCommand("English");
    German1 = LA1->AddCommand("Deutsch");
    About1 = vcl::TMenuItem::AddCommand(Menu(), "About");
    Exit1 = vcl::TMenuItem::AddCommand(Menu(), "Exit");

    // The four steps in reading order, then the menu box, then switching.
    QWidget* const keyboardOrder[] = {Edit1,   Button1, Button4, Button2, FileListBox1,
                                      Button3, Button5, Button7, Button6};
    for (std::size_t i = 1; i < std::size(keyboardOrder); ++i)
        QWidget::setTabOrder(keyboardOrder[i - 1], keyboardOrder[i]);
    Edit1->setFocus();

    vcl::OnEvent(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    vcl::OnEvent(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    vcl::OnEvent(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    vcl::OnEvent(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    vcl::OnEvent(FileListBox1, &vcl::TFileListBox::Click, [this] { FileListBox1Click(); });
    vcl::OnEvent(FileListBox1, &vcl::TFileListBox::DblClick, [this] { FileListBox1DblClick(); });
    vcl::OnEvent(Button6, &QPushButton::clicked, [this] { FileListBox1DblClick(); });
    vcl::OnEvent(Button7, &QPushButton::clicked, [this] { Button7Click(); });
    vcl::OnEvent(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    vcl::OnEvent(English1, &vcl::TMenuItem::Click, [this] { English1Click(); });
    vcl::OnEvent(German1, &vcl::TMenuItem::Click, [this] { German1Click(); });
    vcl::OnEvent(About1, &vcl::TMenuItem::Click, [this] { About1Click(); });
    vcl::OnEvent(Exit1, &vcl::TMenuItem::Click, [this] { Exit1Click(); });
}

void TForm1::Button4Click()
{
    Form3->ShowModal();
}

void TForm1::Button7Click()
{
    Form5->ShowModal();
}

void TForm1::Button5Click()
{
    vcl::Application->Terminate();
}

void TForm1::Exit1Click()
{
    vcl::Application->Terminate();
}

void TForm1::About1Click()
{
    vcl::ShowMessage("ZORVAN MUSIC CHANGER V.01 - " + std::string(maker::WebAddressCapitals));
}

void TForm1::English1Click()
{
    ui::SetCaptions(ui::TLanguage::English);
}

void TForm1::German1Click()
{
    ui::SetCaptions(ui::TLanguage::German);
}
