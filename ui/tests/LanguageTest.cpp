/*
 * Checks that choosing a language in the menu changes the captions it should and nothing else. One
 * table pairs each switched caption with its English and German text, while a second list gathers
 * the texts and button states that must stay the same; the tests choose a language and then
 * compare both. Further tests look at the names given to screen readers, at windows opened after
 * the switch, and at messages that stay English. The last one checks in both languages that the
 * captions fit their controls.
 */
#include "ui/FolderPicker.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/Maker.h"
#include "ui/SwitchWindow.h"
#include "ui/tests/Fixture.h"
#include "widgets/testing/LayoutCheck.h"
#include "widgets/testing/Modal.h"

#include <QAccessible>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// One switched caption as the user sees it, with its two texts.
struct CaptionRow {
    // Only labels the row in failure messages; nothing is looked up by it.
    const char* target;
    // Reads the caption anew on each call, so one row serves before and after a switch.
    std::function<QString()> shown;
    std::string english;
    std::string german;
};

QString Title(const QWidget* window)
{
    return window->windowTitle();
}

// Every caption the language table sets, window by window.
const std::vector<CaptionRow>& CaptionRows()
{
    // Built once and shared by the tests. The functions call Main(), Picker() and Switcher() when
    // run, so the table holds no pointer to a window. Some rows, such as "OK!" and "Deutsch", have
    // the same text twice: there the switch must leave the caption as it is. Trailing spaces in
    // the label captions count.
    static const std::vector<CaptionRow> rows = {
        {"folderBox", [] { return Main()->folderBox->title(); }, "STEP - ONE [Enter your Zorvan3 Directory]",
         "Schritt 1 [Zorvan3 Verzeichnis angeben]"},
        {"backupBox", [] { return Main()->backupBox->title(); }, "STEP - TWO [Backup your old files!]",
         "Schritt 2 [Original Musik sichern]"},
        {"tracksBox", [] { return Main()->tracksBox->title(); }, "STEP - THREE [View your music]",
         "Schritt 3 [Deine Musik im Verzeichnis:]"},
        {"restoreBox", [] { return Main()->restoreBox->title(); }, "Restore original files",
         "Originaldateien wiederherstellen"},
        {"menuBox", [] { return Main()->menuBox->title(); }, "Menu", "Menu"},
        {"switchBox", [] { return Main()->switchBox->title(); }, "STEP - FOUR (Switch selected File!)",
         "Schritt 4 (Datei auswechseln!)"},
        {"languageMenu", [] { return Main()->languageMenu->Action()->text(); }, "Language", "Sprache"},
        {"englishItem", [] { return Main()->englishItem->Action()->text(); }, "English", "Englisch"},
        {"exitItem", [] { return Main()->exitItem->Action()->text(); }, "Exit", "Ende"},
        {"germanItem", [] { return Main()->germanItem->Action()->text(); }, "Deutsch", "Deutsch"},
        {"aboutItem", [] { return Main()->aboutItem->Action()->text(); }, "About", "\u00DCber"},
        {"okButton", [] { return Main()->okButton->text(); }, "OK!", "OK!"},
        {"backupButton", [] { return Main()->backupButton->text(); }, "BackUp", "Jetzt sichern!"},
        {"restoreButton", [] { return Main()->restoreButton->text(); }, "Restore", "Jetzt wiederherstellen!"},
        {"browseButton", [] { return Main()->browseButton->text(); }, "Browse", "Suchen"},
        {"exitButton", [] { return Main()->exitButton->text(); }, "Exit", "Beenden !"},
        {"switchButton", [] { return Main()->switchButton->text(); }, "switch this file", "Datei auswechseln!"},
        {"helpButton", [] { return Main()->helpButton->text(); }, "Help me", "Hilfe !"},
        {"useFolderButton", [] { return Picker()->useFolderButton->text(); }, "use selected directory",
         "Verzeichnis benutzen"},
        {"picker title", [] { return Title(Picker()); }, "Select Directory", "Verzeichnis suchen"},
        {"switcher title", [] { return Title(Switcher()); }, "Insert your MP3!", "MP3 einsetzen"},
        {"openButton", [] { return Switcher()->openButton->text(); }, "Open Your MP3!", "MP3 suchen!"},
        {"insertButton", [] { return Switcher()->insertButton->text(); }, "INSERT YOUR MP3 !!!",
         "MP3 JETZT AUSWECHSELN !!!"},
        {"cancelButton", [] { return Switcher()->cancelButton->text(); }, "CANCEL", "ABBRUCH"},
        {"switchBox", [] { return Switcher()->switchBox->title(); }, "Switch Files !", "Dateien auswechseln"},
        {"backupWarning", [] { return Switcher()->backupWarning->text(); }, "YOU DO HAVE YOUR FILES BACKUP'D, RIGHT ?",
         "Sicherungskopien sind erstellt ?"},
        {"originalArtist", [] { return Switcher()->originalArtist.caption->text(); },
         "original Artist  : ", "original Gruppe  : "},
        {"originalSong", [] { return Switcher()->originalSong.caption->text(); },
         "original Song  : ", "original Lied  : "},
    };
    return rows;
}

enum class Language { English, German };

// Used in failure messages and also as the test name suffix, where GoogleTest accepts only
// letters, digits and underscores.
const char* Name(Language language)
{
    return language == Language::English ? "English" : "German";
}

const std::string& TextIn(const CaptionRow& row, Language language)
{
    return language == Language::English ? row.english : row.german;
}

// Every text of the windows that no language touches, and the buttons' states.
std::vector<QString> UntouchedTexts()
{
    // The order is fixed, so two snapshots can be compared entry by entry, one taken before a
    // switch and one after.
    std::vector<QString> texts = {Title(Main()),
                                  Title(Help()),
                                  Help()->helpText->toPlainText(),
                                  Main()->folderEdit->text(),
                                  Switcher()->trackEdit->text(),
                                  Switcher()->chosenEdit->text()};
    // In the main window the captions of originalArtist and originalSong belong here, since no
    // language changes them. The switch window has labels of the same names whose captions do
    // change.
    for (const QLabel* const label :
         {Main()->originalArtist.caption, Main()->originalSong.caption, Main()->originalArtist.value,
          Main()->originalSong.value, Main()->tagTitle.caption, Main()->tagArtist.caption, Main()->tagArtist.value,
          Main()->tagTitle.value})
        texts.push_back(label->text());
    // Only the values of originalArtist and originalSong are taken here; their captions are in the
    // table above. A caption belongs in one of the two lists, never in both, or the German test
    // could not pass.
    for (const QLabel* const label :
         {Switcher()->originalArtist.value, Switcher()->originalSong.value, Switcher()->chosenTitle.caption,
          Switcher()->tagArtist.caption, Switcher()->tagArtist.value, Switcher()->tagTitle.value,
          Switcher()->chosenArtist.caption, Switcher()->tagTitle.caption, Switcher()->chosenArtist.value,
          Switcher()->chosenTitle.value})
        texts.push_back(label->text());
    // The states are stored as text so that the same comparison also catches a switch that enables
    // or disables a button.
    for (const QWidget* const button : {Main()->backupButton, Main()->restoreButton, Main()->switchButton})
        texts.push_back(button->isEnabled() ? "enabled" : "disabled");
    return texts;
}

class LanguageTest : public ProgramFixture {
protected:
    // Hides the fixture's Choose, which takes a menu item, so that one must be called by its
    // qualified name in this class and its tests.
    static void Choose(Language language)
    {
        ProgramFixture::Choose(language == Language::English ? Main()->englishItem : Main()->germanItem);
    }

    static void ExpectAllCaptionsIn(Language language)
    {
        for (const CaptionRow& row : CaptionRows())
            EXPECT_EQ(row.shown().toStdString(), TextIn(row, language)) << row.target << " in " << Name(language);
    }
};

TEST_F(LanguageTest, EnglishRightAfterStartChangesNoText)
{
    // Shows that the captions are English before anything is chosen; without this the check after
    // the choice could not tell whether the choice had changed them.
    ExpectAllCaptionsIn(Language::English);
    const std::vector<QString> untouched = UntouchedTexts();

    Choose(Language::English);

    ExpectAllCaptionsIn(Language::English);
    EXPECT_EQ(UntouchedTexts(), untouched);
}

TEST_F(LanguageTest, GermanSetsEveryCaptionAndEnglishBringsTheStartUpTextsBack)
{
    const std::vector<QString> untouched = UntouchedTexts();

    Choose(Language::German);
    ExpectAllCaptionsIn(Language::German);
    // Builds the letter from its code point, so this check does not depend on how the escape in
    // the table's narrow string is encoded.
    EXPECT_EQ(Main()->aboutItem->Action()->text(), QString(QChar(0x00DC)) + "ber");

    // Choosing the current language again must change nothing.
    Choose(Language::German);
    ExpectAllCaptionsIn(Language::German);

    Choose(Language::English);
    ExpectAllCaptionsIn(Language::English);
    // The snapshot dates from before the first switch, so it covers the whole way to German and
    // back.
    EXPECT_EQ(UntouchedTexts(), untouched);
}

std::string AccessibleName(QObject* object)
{
    // The object must have an accessible interface, because Qt returns null for one that has none.
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name).toStdString();
}

// What a screen reader names each switched control by follows the language.
TEST_F(LanguageTest, ScreenReadersNameTheControlsInTheChosenLanguage)
{
    Choose(Language::German);
    EXPECT_EQ(AccessibleName(Main()->backupButton), "Jetzt sichern!");
    EXPECT_EQ(AccessibleName(Main()->tracksBox), "Schritt 3 [Deine Musik im Verzeichnis:]");
    // The edit field has no caption of its own and is named by the title of its box, so its name
    // has to change along with that title. The same goes for trackList and for chosenEdit in the
    // switch window.
    EXPECT_EQ(AccessibleName(Main()->folderEdit), "Schritt 1 [Zorvan3 Verzeichnis angeben]");
    EXPECT_EQ(AccessibleName(Main()->trackList), "Schritt 3 [Deine Musik im Verzeichnis:]");
    EXPECT_EQ(AccessibleName(Picker()), "Verzeichnis suchen");
    EXPECT_EQ(AccessibleName(Picker()->useFolderButton), "Verzeichnis benutzen");
    EXPECT_EQ(AccessibleName(Switcher()), "MP3 einsetzen");
    EXPECT_EQ(AccessibleName(Switcher()->chosenEdit), "Dateien auswechseln");
    EXPECT_EQ(AccessibleName(Switcher()->originalArtist.caption), "original Gruppe  : ");
    QAccessibleInterface* const bar = QAccessible::queryAccessibleInterface(Main()->Menu());
    // Stops the test here if the menu bar has fewer entries, as the next lines read the children
    // at 1 and 2.
    ASSERT_EQ(bar->childCount(), 3);
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name).toStdString(), "\u00DCber");
    EXPECT_EQ(bar->child(2)->text(QAccessible::Name).toStdString(), "Ende");

    // Names must also follow the way back; a field, a window and a label stand for the rest.
    Choose(Language::English);
    EXPECT_EQ(AccessibleName(Main()->folderEdit), "STEP - ONE [Enter your Zorvan3 Directory]");
    EXPECT_EQ(AccessibleName(Picker()), "Select Directory");
    EXPECT_EQ(AccessibleName(Switcher()->originalArtist.caption), "original Artist  : ");
}

TEST_F(LanguageTest, GermanShowsInThePickerAndTheSwitchWindowWhenTheyNextOpen)
{
    Choose(Language::German);

    // The button is read while the window is open, and the title comes from what the helper
    // recorded, so both are seen as the user would see them.
    const widgets::testing::SeenModal picker = widgets::testing::WithModal(
        [] { Click(Main()->browseButton); },
        [](QWidget* window) {
            EXPECT_EQ(Picker()->useFolderButton->text().toStdString(), "Verzeichnis benutzen");
            window->close();
        });
    EXPECT_EQ(picker.title, "Verzeichnis suchen");

    // Calls the handler directly, so the test does not depend on a selected track or on
    // switchButton being enabled.
    const widgets::testing::SeenModal switchWindow = widgets::testing::WithModal(
        [] { Main()->OnSwitchRequested(); },
        [](QWidget* window) {
            EXPECT_EQ(Switcher()->openButton->text().toStdString(), "MP3 suchen!");
            EXPECT_EQ(Switcher()->originalArtist.caption->text().toStdString(), "original Gruppe  : ");
            window->close();
        });
    EXPECT_EQ(switchWindow.title, "MP3 einsetzen");
}

TEST_F(LanguageTest, MessagesAndTheHelpWindowStayEnglishInGerman)
{
    Choose(Language::German);

    // The qualified name is needed here, as the class's own Choose takes a language and not a menu
    // item.
    const widgets::testing::SeenModal about =
        widgets::testing::WithModal([] { ProgramFixture::Choose(Main()->aboutItem); });
    EXPECT_EQ(about.text, "ZORVAN MUSIC CHANGER V.01 - " + std::string(maker::WebAddressCapitals));
    EXPECT_EQ(about.title, ApplicationTitle);

    Main()->folderEdit->SetText("");  // no game there
    const widgets::testing::SeenModal complaint = widgets::testing::WithModal([] { Click(Main()->okButton); });
    // The same English words as without a switch: the message is not in the caption table.
    EXPECT_EQ(complaint.text, "Zorvan3 not found ! Wrong directory?");

    const widgets::testing::SeenModal help = widgets::testing::WithModal([] { Click(Main()->helpButton); });
    EXPECT_EQ(help.title, "Help ME!");
}

// Built on the common fixture and not on LanguageTest, so that only the test below runs once per
// language.
class CaptionFitTest : public ProgramFixture, public ::testing::WithParamInterface<Language> {};

INSTANTIATE_TEST_SUITE_P(BothLanguages, CaptionFitTest, ::testing::Values(Language::English, Language::German),
                         [](const auto& info) { return std::string(Name(info.param)); });

// German captions are often longer, as with "Jetzt wiederherstellen!" for "Restore", so a layout
// that fits in one language may fail in the other.
TEST_P(CaptionFitTest, EveryCaptionFitsItsControlAndNoControlCoversAnother)
{
    ProgramFixture::Choose(GetParam() == Language::English ? Main()->englishItem : Main()->germanItem);

    // The list type is written out because the three windows are of different classes and no
    // common type would be deduced. These are the windows with switched captions; the help window
    // has none. Comparing with an empty vector makes a failure print the faults that were found.
    for (const QWidget* const window : std::initializer_list<const QWidget*>{Main(), Picker(), Switcher()})
        EXPECT_EQ(widgets::testing::LayoutFaults(window), std::vector<std::string>{}) << Title(window).toStdString();
}

}  // namespace
