#pragma once
// The main window: four numbered steps in framed boxes, a box for Exit and Help, a
// box that frames Restore, and the menu bar.

#include "ui/TagDisplay.h"
#include "widgets/Controls.h"
#include "widgets/FileListBox.h"
#include "widgets/Menus.h"
#include "widgets/Window.h"

class TForm1 : public widgets::ClassicMainWindow {
    Q_OBJECT
public:
    TForm1();

    // Controls, owned by their Qt parents.
    widgets::Panel* Panel1;              // raised panel under every box, docked to the top
    widgets::GroupBox* GroupBox1;        // step one: the game folder
    widgets::Edit* Edit1;                // the game folder as typed or picked
    widgets::Button* Button1;            // "OK!": checks the folder and lists its tracks
    widgets::Button* Button4;            // "Browse": opens the directory picker
    widgets::GroupBox* GroupBox2;        // step two: backing the tracks up
    widgets::Button* Button2;            // "BackUp"
    widgets::ProgressBar* ProgressBar1;  // one step per track backed up
    widgets::GroupBox* GroupBox3;        // step three: the track list and the selected track's texts
    widgets::Label* Label2;              // "original Artist  : "
    widgets::Label* Label4;              // the selected track's original artist
    widgets::Label* Label5;              // the selected track's original song
    widgets::Label* Label3;              // "original Song  : "
    widgets::Label* Label7;              // "actual Artist  : "
    widgets::Label* Label6;              // "actual Song  : "
    widgets::Label* Label8;              // the artist in the selected track's tag
    widgets::Label* Label9;              // the title in the selected track's tag
    widgets::FileListBox* FileListBox1;  // the music folder's tracks
    widgets::GroupBox* GroupBox4;        // frames Restore, which is not its child
    widgets::Button* Button3;            // "Restore"
    widgets::GroupBox* GroupBox5;        // "Menu": Exit and Help
    widgets::Button* Button5;            // "Exit"
    widgets::Button* Button7;            // "Help me": opens the help window
    widgets::GroupBox* GroupBox6;        // step four: switching the selected track
    widgets::Button* Button6;            // "switch this file": opens the switch window
    widgets::MenuItem* LA1;              // "Language" drop-down
    widgets::MenuItem* English1;         // "English"
    widgets::MenuItem* German1;          // "Deutsch"
    widgets::MenuItem* About1;           // "About", a command on the bar
    widgets::MenuItem* Exit1;            // "Exit", a command on the bar

    // The value labels of step three as the handlers fill them.
    ui::OriginalLabels OriginalTexts;  // Label4, Label5
    ui::TagLabels ActualTag;           // Label9, Label8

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
