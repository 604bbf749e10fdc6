#pragma once
// The directory picker: a drive and a folder chosen by hand fill the main window's
// folder field.

#include "vcl/Application.h"
#include "vcl/Controls.h"
#include "vcl/FolderLists.h"
#include "vcl/Forms.h"

class TForm3 : public vcl::TForm {
    Q_OBJECT
public:
    TForm3();

    // Controls, owned by the window.
    vcl::TDriveComboBox* DriveComboBox1;        // the machine's drives
    vcl::TDirectoryListBox* DirectoryListBox1;  // the path to the current folder, then its sub-folders
    vcl::TButton* Button1;                      // "use selected directory"

    void DriveComboBox1Change();  // carries the chosen drive to the folder list
    void Button1Click();          // use selected directory
};

extern vcl::TDeferredForm<TForm3> Form3;
