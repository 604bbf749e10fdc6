/*
 * Keeps the English and German text of each caption in one table and writes one of the two columns
 * to the windows. Each row points to a function stamped out from a template for one control or one
 * window, so the loop in SetCaptions treats labels, buttons and windows alike. Those functions
 * follow the global window pointers when called, so all the windows named in the table must exist
 * before SetCaptions runs.
 */
#include "ui/Captions.h"

#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

#include <string>

namespace ui {
namespace {

// The windows are globals created at start-up, so a row names the global and the
// control member and reaches the live control only when the captions are set.
template <auto* Window, auto Control>
void SetControlCaption(const std::string& text)
{
    ((*Window)->*Control)->SetCaption(text);
}

// For a window's own title, where there is no control member to go through:
// SetWindowCaption<&Form3> calls Form3->SetCaption(text).
template <auto* Window>
void SetWindowCaption(const std::string& text)
{
    (*Window)->SetCaption(text);
}

// A plain function pointer is enough, since the window and the control are template arguments and
// every instance has the same signature. The row for Button1 of Form1, for example, ends in
// Form1->Button1->SetCaption(text). The texts are literals and live as long as the program.
struct CaptionRow {
    void (*SetCaption)(const std::string& text);
    const char* English;
    const char* German;
};

// The English texts are the windows' start-up captions, so English after German
// brings every one of them back.
const CaptionRow CaptionTable[] = {
    {SetControlCaption<&Form1, &TForm1::GroupBox1>, "STEP - ONE [Enter your Zorvan3 Directory]",
     "Schritt 1 [Zorvan3 Verzeichnis angeben]"},
    {SetControlCaption<&Form1, &TForm1::GroupBox2>, "STEP - TWO [Backup your old files!]",
     "Schritt 2 [Original Musik sichern]"},
    {SetControlCaption<&Form1, &TForm1::GroupBox3>, "STEP - THREE [View your music]",
     "Schritt 3 [Deine Musik im Verzeichnis:]"},
    {SetControlCaption<&Form1, &TForm1::GroupBox4>, "Restore original files", "Originaldateien wiederherstellen"},
    {SetControlCaption<&Form1, &TForm1::GroupBox5>, "Menu", "Menu"},
    {SetControlCaption<&Form1, &TForm1::GroupBox6>, "STEP - FOUR (Switch selected File!)",
     "Schritt 4 (Datei auswechseln!)"},
    {SetControlCaption<&Form1, &TForm1::LA1>, "Language", "Sprache"},
    {SetControlCaption<&Form1, &TForm1::English1>, "English", "Englisch"},
    {SetControlCaption<&Form1, &TForm1::Exit1>, "Exit", "Ende"},
    {SetControlCaption<&Form1, &TForm1::German1>, "Deutsch", "Deutsch"},
    {SetControlCaption<&Form1, &TForm1::About1>, "About", "\u00DCber"},
    {SetControlCaption<&Form1, &TForm1::Button1>, "OK!", "OK!"},
    {SetControlCaption<&Form1, &TForm1::Button2>, "BackUp", "Jetzt sichern!"},
    {SetControlCaption<&Form1, &TForm1::Button3>, "Restore", "Jetzt wiederherstellen!"},
    {SetControlCaption<&Form1, &TForm1::Button4>, "Browse", "Suchen"},
    {SetControlCaption<&Form1, &TForm1::Button5>, "Exit", "Beenden !"},
    {SetControlCaption<&Form1, &TForm1::Button6>, "switch this file", "Datei auswechseln!"},
    {SetControlCaption<&Form1, &TForm1::Button7>, "Help me", "Hilfe !"},
    {SetControlCaption<&Form3, &TForm3::Button1>, "use selected directory", "Verzeichnis benutzen"},
    {SetWindowCaption<&Form3>, "Select Directory", "Verzeichnis suchen"},
    {SetWindowCaption<&Form4>, "Insert your MP3!", "MP3 einsetzen"},
    {SetControlCaption<&Form4, &TForm4::Button1>, "Open Your MP3!", "MP3 suchen!"},
    {SetControlCaption<&Form4, &TForm4::Button2>, "INSERT YOUR MP3 !!!", "MP3 JETZT AUSWECHSELN !!!"},
    {SetControlCaption<&Form4, &TForm4::Button3>, "CANCEL", "ABBRUCH"},
    {SetControlCaption<&Form4, &TForm4::GroupBox1>, "Switch Files !", "Dateien auswechseln"},
    {SetControlCaption<&Form4, &TForm4::Label1>, "YOU DO HAVE YOUR FILES BACKUP'D, RIGHT ?",
     "Sicherungskopien sind erstellt ?"},
    {SetControlCaption<&Form4, &TForm4::Label2>, "original Artist  : ", "original Gruppe  : "},
    {SetControlCaption<&Form4, &TForm4::Label3>, "original Song  : ", "original Lied  : "},
};

}  // namespace

// Rows are set in table order, including those whose two texts are equal, so the outcome does not
// depend on the language shown before. A new caption needs just a row with both texts; a control
// without one keeps its caption in either language.
void SetCaptions(const Language language)
{
    for (const CaptionRow& row : CaptionTable)
        row.SetCaption(language == Language::English ? row.English : row.German);
}

}  // namespace ui
