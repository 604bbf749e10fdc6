#pragma once
// Every caption that follows the interface language, with its English and German
// text. Each window binds its own captions to rows of this one table (CaptionBindings).
// The English texts are the ones the windows start with, so English after German
// brings them all back.

#include <initializer_list>
#include <string>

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

inline constexpr Caption PlayTrackButton{"Play track", "Track anh\u00F6ren"};
inline constexpr Caption PlayOriginalButton{"Play original", "Original anh\u00F6ren"};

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
inline constexpr Caption PlayChosenButton{"Play MP3", "MP3 anh\u00F6ren"};
inline constexpr Caption MatchLoudnessBox{"Match loudness", "Pegel angleichen"};
inline constexpr Caption ConvertBox{"Convert", "Umwandeln"};

// What the switch window tells of the original track and the chosen file. "%1" and
// "%2" stand for the numbers and names put in.
inline constexpr Caption OriginalFacts{"Original: %1", "Original: %1"};
inline constexpr Caption ComparedFacts{"Original \u2192 MP3: %1", "Original \u2192 MP3: %1"};
inline constexpr Caption Checking{"checking...", "wird gepr\u00FCft..."};
inline constexpr Caption Plays{"Plays", "Spielt"};
inline constexpr Caption Unreadable{"Cannot be read: %1", "Nicht lesbar: %1"};
inline constexpr Caption NotChecked{"Not checked: the sound module is missing or damaged",
                                    "Nicht gepr\u00FCft: das Klangmodul fehlt oder ist besch\u00E4digt"};
inline constexpr Caption NotMpegAudio{"Not MPEG audio", "Kein MPEG-Audio"};
inline constexpr Caption NotMpegAudioLike{"Not MPEG audio: looks like %1", "Kein MPEG-Audio: sieht aus wie %1"};
inline constexpr Caption TextFile{"text", "Text"};
inline constexpr Caption CannotBeDecoded{"Cannot be decoded", "Nicht dekodierbar"};
inline constexpr Caption EndsEarly{"Ends early: %1 of %2", "Endet zu fr\u00FCh: %1 von %2"};
inline constexpr Caption DamagedFrames{"%1 damaged frames", "%1 besch\u00E4digte Frames"};
inline constexpr Caption ChangesFormat{"Changes its format partway", "Wechselt mittendrin das Format"};
inline constexpr Caption Louder{"+%1 dB louder than the original", "+%1 dB lauter als das Original"};
inline constexpr Caption Quieter{"%1 dB quieter than the original", "%1 dB leiser als das Original"};
inline constexpr Caption ConvertedTo{"will be converted to %1, like the original",
                                     "wird in %1 umgewandelt, wie das Original"};
inline constexpr Caption AsLoud{"as loud as the original", "so laut wie das Original"};
inline constexpr Caption Stereo{"stereo", "Stereo"};
inline constexpr Caption JointStereo{"joint stereo", "Joint Stereo"};
inline constexpr Caption DualChannel{"dual channel", "Zweikanal"};
inline constexpr Caption Mono{"mono", "Mono"};
inline constexpr Caption FreeFormat{"free format", "freies Format"};

// What Insert waits for, where that takes more than a glance.
inline constexpr Caption WaitingForCheck{"Checking your MP3...", "Deine MP3 wird gepr\u00FCft..."};
inline constexpr Caption WritingMatched{"Matching the loudness of your MP3...",
                                        "Der Pegel deiner MP3 wird angeglichen..."};
inline constexpr Caption WritingConverted{"Converting your song...", "Dein Lied wird umgewandelt..."};

}  // namespace captions

// The caption's text in the language with "%1", "%2", ... replaced by the values.
std::string Filled(const Caption& caption, Language language, std::initializer_list<std::string> values);

}  // namespace ui
