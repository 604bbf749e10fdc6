#pragma once
// The switch window: the track to replace with its texts, the file chosen to replace
// it with its tag, and the insert that copies one over the other.

#include "ui/TagDisplay.h"
#include "widgets/Application.h"
#include "widgets/Controls.h"
#include "widgets/OpenDialog.h"
#include "widgets/Window.h"

class TForm4 : public widgets::ModalWindow {
    Q_OBJECT
public:
    TForm4();

    // Controls, owned by their Qt parents.
    widgets::Label* Label10;          // "actual Song  : " on the window itself, hidden by the group box
    widgets::GroupBox* GroupBox1;     // "Switch Files !": every visible control
    widgets::Label* Label1;           // the warning to back up first
    widgets::Label* Label2;           // "original Artist  : "
    widgets::Label* Label3;           // "original Song  : "
    widgets::Label* Label4;           // the track's original artist
    widgets::Label* Label5;           // the track's original song
    widgets::Label* Label6;           // "selected Song  : "
    widgets::Label* Label7;           // "actual Artist  : "
    widgets::Label* Label8;           // the artist in the track's tag
    widgets::Label* Label9;           // the title in the track's tag
    widgets::Label* Label11;          // "selected Artist  : "
    widgets::Label* Label12;          // "actual Song  : "
    widgets::Label* Label13;          // the artist in the chosen file's tag
    widgets::Label* Label14;          // the title in the chosen file's tag
    widgets::Edit* Edit1;             // the track's full name
    widgets::Button* Button1;         // "Open Your MP3!": the open dialog
    widgets::Edit* Edit2;             // the chosen file's full name
    widgets::Button* Button2;         // "INSERT YOUR MP3 !!!"
    widgets::Button* Button3;         // "CANCEL"
    widgets::OpenDialog OpenDialog1;  // keeps the last confirmed name

    // The value labels as the handlers fill them.
    ui::OriginalLabels OriginalTexts;  // Label4, Label5
    ui::TagLabels ActualTag;           // Label9, Label8
    ui::TagLabels SelectedTag;         // Label14, Label13

    void Button1Click();  // Open Your MP3!
    void Button2Click();  // INSERT YOUR MP3 !!!
    void Button3Click();  // CANCEL
};

extern widgets::DeferredWindow<TForm4> Form4;
