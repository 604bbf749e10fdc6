#pragma once
// The main window: four numbered steps in framed boxes, a box for Exit and Help, a
// box that frames Restore, and the menu bar.

#include "ui/TagDisplay.h"
#include "vcl/Controls.h"
#include "vcl/FileListBox.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

class TForm1 : public vcl::TMainForm {
    Q_OBJECT
public:
    TForm1();

    // Controls, owned by their Qt parents.
    vcl::TPanel* Panel1;              // raised panel under every box, docked to the top
    vcl::TGroupBox* GroupBox1;        // step one: the game folder
    vcl::TEdit* Edit1;                // the game folder as typed or picked
    vcl::TButton* Button1;            // "OK!": checks the folder and lists its tracks
    vcl::TButton* Button4;            // "Browse": opens the directory picker
    vcl::TGroupBox* GroupBox2;        // step two: backing the tracks up
    vcl::TButton* Button2;            // "BackUp"
    vcl::TProgressBar* ProgressBar1;  // one step per track backed up
    vcl::TGroupBox* GroupBox3;        // step three: the track list and the selected track's texts
    vcl::TLabel* Label2;              // "original Artist  : "
    vcl::TLabel* Label4;              // the selected track's original artist
    vcl::TLabel* Label5;              // the selected track's original song
    vcl::TLabel* Label3;              // "original Song  : "
    vcl::TLabel* Label7;              // "actual Artist  : "
    vcl::TLabel* Label6;              // "actual Song  : "
    vcl::TLabel* Label8;              // the artist in the selected track's tag
    vcl::TLabel* Label9;              // the title in the selected track's tag
    vcl::TFileListBox* FileListBox1;  // the music folder's tracks
    vcl::TGroupBox* GroupBox4;        // frames Restore, which is not its child
    vcl::TButton* Button3;            // "Restore"
    vcl::TGroupBox* GroupBox5;        // "Menu": Exit and Help
    vcl::TButton* Button5;            // "Exit"
    vcl::TButton* Button7;            // "Help me": opens the help window
    vcl::TGroupBox* GroupBox6;        // step four: switching the selected track
    vcl::TButton* Button6;            // "switch this file": opens the switch window
    vcl::TMenuItem* LA1;              // "Language" drop-down
    vcl::TMenuItem* English1;         // "English"
    vcl::TMenuItem* German1;          // "Deutsch"
    vcl::TMenuItem* About1;           // "About", a command on the bar
    vcl::TMenuItem* Exit1;            // "Exit", a command on the bar

    // The value labels of step three as the handlers fill them.
    ui::TOriginalLabels OriginalTexts;  // Label4, Label5
    ui::TTagLabels ActualTag;           // Label9, Label8

    // Event handlers.
    void Button1Click();          // OK!: game folder check
    void Button4Click();          // Browse: directory picker
    void Button2Click();          // BackUp
    void Button3Click();          // Restore
    void FileListBox1Click();     // track details
    void FileListBox1DblClick();  // switch window (also Button6)
    void Button7Click();          // Help me
    void Button5Click();          // Exit
    void English1Click();         // Language, English
    void German1Click();          // Language, Deutsch
    void About1Click();           // About
    void Exit1Click();            // Exit command of the menu
};

extern TForm1* Form1;
