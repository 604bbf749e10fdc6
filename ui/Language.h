#pragma once
// Every caption that follows the interface language, with its English and German
// text. Each window sets its own captions from this one table. The English texts
// are the ones the windows start with, so English after German brings them all back.

namespace ui {

enum class Language { English, German };

struct Caption {
    const char* english;
    const char* german;

    constexpr const char* In(Language language) const { return language == Language::English ? english : german; }
};

namespace captions {

// The main window.
inline constexpr Caption FolderStep{"STEP - ONE [Enter your Zorvan3 Directory]",
                                    "Schritt 1 [Zorvan3 Verzeichnis angeben]"};
inline constexpr Caption BackupStep{"STEP - TWO [Backup your old files!]", "Schritt 2 [Original Musik sichern]"};
inline constexpr Caption TracksStep{"STEP - THREE [View your music]", "Schritt 3 [Deine Musik im Verzeichnis:]"};
inline constexpr Caption RestoreBox{"Restore original files", "Originaldateien wiederherstellen"};
inline constexpr Caption MenuBox{"Menu", "Menu"};
inline constexpr Caption SwitchStep{"STEP - FOUR (Switch selected File!)", "Schritt 4 (Datei auswechseln!)"};
inline constexpr Caption LanguageMenu{"Language", "Sprache"};
inline constexpr Caption EnglishItem{"English", "Englisch"};
inline constexpr Caption ExitItem{"Exit", "Ende"};
inline constexpr Caption GermanItem{"Deutsch", "Deutsch"};
inline constexpr Caption AboutItem{"About", "\u00DCber"};
inline constexpr Caption OkButton{"OK!", "OK!"};
inline constexpr Caption BackupButton{"BackUp", "Jetzt sichern!"};
inline constexpr Caption RestoreButton{"Restore", "Jetzt wiederherstellen!"};
inline constexpr Caption BrowseButton{"Browse", "Suchen"};
inline constexpr Caption ExitButton{"Exit", "Beenden !"};
inline constexpr Caption SwitchButton{"switch this file", "Datei auswechseln!"};
inline constexpr Caption HelpButton{"Help me", "Hilfe !"};

// The folder picker.
inline constexpr Caption UseFolderButton{"use selected directory", "Verzeichnis benutzen"};
inline constexpr Caption PickerTitle{"Select Directory", "Verzeichnis suchen"};

// The switch window.
inline constexpr Caption SwitchTitle{"Insert your MP3!", "MP3 einsetzen"};
inline constexpr Caption OpenButton{"Open Your MP3!", "MP3 suchen!"};
inline constexpr Caption InsertButton{"INSERT YOUR MP3 !!!", "MP3 JETZT AUSWECHSELN !!!"};
inline constexpr Caption CancelButton{"CANCEL", "ABBRUCH"};
inline constexpr Caption SwitchBox{"Switch Files !", "Dateien auswechseln"};
inline constexpr Caption BackupWarning{"YOU DO HAVE YOUR FILES BACKUP'D, RIGHT ?", "Sicherungskopien sind erstellt ?"};
inline constexpr Caption OriginalArtist{"original Artist  : ", "original Gruppe  : "};
inline constexpr Caption OriginalSong{"original Song  : ", "original Lied  : "};

}  // namespace captions

}  // namespace ui
