#pragma once
// The directory picker.

#include "vcl/Controls.h"
#include "vcl/FolderLists.h"
#include "vcl/Forms.h"

class TForm3 : public vcl::TForm {
    Q_OBJECT
public:
    TForm3();

    vcl::TDriveComboBox* DriveComboBox1;
    vcl::TDirectoryListBox* DirectoryListBox1;
    vcl::TButton* Button1;

    void DriveComboBox1Change();
    void Button1Click();
};

extern TForm3* Form3;
