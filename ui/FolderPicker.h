#pragma once
// The folder picker: a drive and a folder chosen by hand, for the main window's
// folder field.

#include <optional>
#include <string>

#include "ui/CaptionBindings.h"
#include "ui/Language.h"
#include "widgets/Controls.h"
#include "widgets/FolderLists.h"
#include "widgets/Window.h"

namespace ui {

class FolderPicker : public widgets::ModalWindow {
    Q_OBJECT
public:
    FolderPicker();

    // Controls, owned by the window.
    widgets::DriveList* driveList;     // the machine's drives
    widgets::FolderList* folderList;   // the path to the current folder, then its sub-folders
    widgets::Button* useFolderButton;  // "use selected directory"

    // Shows the picker modally where the user left it; the folder confirmed with the
    // button, or nothing when the window was closed otherwise.
    std::optional<std::string> Pick();
    // Until the picker is first shown, moves it to this folder, where it then opens;
    // a folder that cannot be read leaves it where it was.
    void StartAt(const std::string& folder);

    void ApplyLanguage(Language language);

    void OnDriveChanged();      // carries the chosen drive to the folder list
    void OnUseFolderClicked();  // use selected directory

private:
    CaptionBindings captions_;
    std::optional<std::string> confirmed_;
    bool shown_ = false;
};

}  // namespace ui
