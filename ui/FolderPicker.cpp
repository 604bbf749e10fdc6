#include "ui/FolderPicker.h"

#include "platform/InOutError.h"
#include "widgets/Events.h"

namespace ui {

// Created in tab order: drive list, folder list, button.
FolderPicker::FolderPicker()
    : widgets::ModalWindow(54, 286, 225, 260, ""),
      driveList(new widgets::DriveList(this, 8, 8, 201, 19)),
      folderList(new widgets::FolderList(this, 8, 32, 201, 161)),
      useFolderButton(new widgets::Button(this, 8, 200, 201, 25, ""))
{
    captions_.Bind(this, captions::PickerTitle);
    captions_.Bind(useFolderButton, captions::UseFolderButton);
    folderList->SetItemHeight(16);
    widgets::OnEvent(driveList, &widgets::DriveList::Change, [this] { OnDriveChanged(); });
    widgets::OnEvent(useFolderButton, &QPushButton::clicked, [this] { OnUseFolderClicked(); });
}

std::optional<std::string> FolderPicker::Pick()
{
    confirmed_.reset();
    shown_ = true;
    ShowModal();
    return confirmed_;
}

void FolderPicker::StartAt(const std::string& folder)
{
    if (shown_)
        return;
    try {
        folderList->SetDirectory(folder);
    } catch (const platform::InOutError&) {
        return;
    }
    driveList->StartOn(folderList->Directory());
}

void FolderPicker::ApplyLanguage(const Language language)
{
    captions_.Apply(language);
}

// The two lists are not linked: this is the only way a drive reaches the folder list.
void FolderPicker::OnDriveChanged()
{
    folderList->SetDrive(driveList->Drive());
}

void FolderPicker::OnUseFolderClicked()
{
    confirmed_ = folderList->Directory();
    Close();
}

}  // namespace ui
