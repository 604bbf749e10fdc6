#pragma once
// The switch window: the track to replace with its texts, the file chosen to replace
// it with its tag, and the insert that copies one over the other.

#include "ui/TagDisplay.h"
#include "vcl/Application.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/OpenDialog.h"

class TForm4 : public vcl::TForm {
    Q_OBJECT
public:
    TForm4();

    // Controls, owned by their Qt parents.
    vcl::TLabel* Label10;          // "actual Song  : " on the window itself, hidden by the group box
    vcl::TGroupBox* GroupBox1;     // "Switch Files !": every visible control
    vcl::TLabel* Label1;           // the warning to back up first
    vcl::TLabel* Label2;           // "original Artist  : "
    vcl::TLabel* Label3;           // "original Song  : "
    vcl::TLabel* Label4;           // the track's original artist
    vcl::TLabel* Label5;           // the track's original song
    vcl::TLabel* Label6;           // "selected Song  : "
    vcl::TLabel* Label7;           // "actual Artist  : "
    vcl::TLabel* Label8;           // the artist in the track's tag
    vcl::TLabel* Label9;           // the title in the track's tag
    vcl::TLabel* Label11;          // "selected Artist  : "
    vcl::TLabel* Label12;          // "actual Song  : "
    vcl::TLabel* Label13;          // the artist in the chosen file's tag
    vcl::TLabel* Label14;          // the title in the chosen file's tag
    vcl::TEdit* Edit1;             // the track's full name
    vcl::TButton* Button1;         // "Open Your MP3!": the open dialog
    vcl::TEdit* Edit2;             // the chosen file's full name
    vcl::TButton* Button2;         // "INSERT YOUR MP3 !!!"
    vcl::TButton* Button3;         // "CANCEL"
    vcl::TOpenDialog OpenDialog1;  // keeps the last confirmed name

    // The value labels as the handlers fill them.
    ui::TOriginalLabels OriginalTexts;  // Label4, Label5
    ui::TTagLabels ActualTag;           // Label9, Label8
    ui::TTagLabels SelectedTag;         // Label14, Label13

    void Button1Click();  // Open Your MP3!
    void Button2Click();  // INSERT YOUR MP3 !!!
    void Button3Click();  // CANCEL
};

extern vcl::TDeferredForm<TForm4> Form4;
