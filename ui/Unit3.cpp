#include "ui/Unit3.h"

#include "ui/Unit1.h"
#include "widgets/Events.h"

widgets::DeferredWindow<TForm3> Form3;

// Created in tab order: drive list, folder list, button.
TForm3::TForm3()
    : widgets::ModalWindow(54, 286, 225, 260, "Select Directory"),
      DriveComboBox1(new widgets::DriveList(this, 8, 8, 201, 19)),
      DirectoryListBox1(new widgets::FolderList(this, 8, 32, 201, 161)),
      Button1(new widgets::Button(this, 8, 200, 201, 25, "use selected directory"))
{
    DirectoryListBox1->SetItemHeight(16);
    widgets::OnEvent(DriveComboBox1, &widgets::DriveList::Change, [this] { DriveComboBox1Change(); });
    widgets::OnEvent(Button1, &QPushButton::clicked, [this] { Button1Click(); });
}

// The two lists are not linked: this is the only way a drive reaches the folder list.
void TForm3::DriveComboBox1Change()
{
    DirectoryListBox1->SetDrive(DriveComboBox1->Drive());
}

void TForm3::Button1Click()
{
    Form1->Edit1->SetText(DirectoryListBox1->Directory());
    Close();
}
