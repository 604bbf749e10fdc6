#pragma once
// The directory picker: a drive and a folder chosen by hand fill the main window's
// folder field.

#include "widgets/Application.h"
#include "widgets/Controls.h"
#include "widgets/FolderLists.h"
#include "widgets/Window.h"

class TForm3 : public widgets::ModalWindow {
    Q_OBJECT
public:
    TForm3();

    // Controls, owned by the window.
    widgets::DriveList* DriveComboBox1;      // the machine's drives
    widgets::FolderList* DirectoryListBox1;  // the path to the current folder, then its sub-folders
    widgets::Button* Button1;                // "use selected directory"

    void DriveComboBox1Change();  // carries the chosen drive to the folder list
    void Button1Click();          // use selected directory
};

extern widgets::DeferredWindow<TForm3> Form3;
