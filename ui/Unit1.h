#pragma once
// The main window.

#include "vcl/Controls.h"
#include "vcl/FileListBox.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

class TForm1 : public vcl::TMainForm {
    Q_OBJECT
public:
    TForm1();

    // Controls, owned by their Qt parents.
    vcl::TPanel* Panel1;
    vcl::TGroupBox* GroupBox1;
    vcl::TEdit* Edit1;
    vcl::TButton* Button1;
    vcl::TButton* Button4;
    vcl::TGroupBox* GroupBox2;
    vcl::TButton* Button2;
    vcl::TProgressBar* ProgressBar1;
    vcl::TGroupBox* GroupBox3;
    vcl::TLabel* Label2;
    vcl::TLabel* Label4;
    vcl::TLabel* Label5;
    vcl::TLabel* Label3;
    vcl::TLabel* Label7;
    vcl::TLabel* Label6;
    vcl::TLabel* Label8;
    vcl::TLabel* Label9;
    vcl::TFileListBox* FileListBox1;
    vcl::TGroupBox* GroupBox4;
    vcl::TButton* Button3;
    vcl::TGroupBox* GroupBox5;
    vcl::TButton* Button5;
    vcl::TButton* Button7;
    vcl::TGroupBox* GroupBox6;
    vcl::TButton* Button6;
    vcl::TMenuItem* LA1;
    vcl::TMenuItem* English1;
    vcl::TMenuItem* German1;
    vcl::TMenuItem* About1;
    vcl::TMenuItem* Exit1;

    // Event handlers.
    void Button1Click();          // OK!: game folder check
    void Button4Click();          // Browse: directory picker
    void Button2Click();          // BackUp
    void Button3Click();          // Restore
    void FileListBox1Click();     // track details
    void FileListBox1DblClick();  // switch window (also Button6)
    void Button7Click();          // Help me
    void Button5Click();          // Exit
    void English1Click();
    void German1Click();
    void About1Click();
    void Exit1Click();
};

extern TForm1* Form1;
