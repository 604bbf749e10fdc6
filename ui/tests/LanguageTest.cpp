#include "ui/Maker.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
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
    const char* target;
    std::function<QString()> shown;
    std::string english;
    std::string german;
};

QString Title(const QWidget* window)
{
    return window->windowTitle();
}

// In the order the language handlers set them.
const std::vector<CaptionRow>& CaptionRows()
{
    static const std::vector<CaptionRow> rows = {
        {"Form1.GroupBox1", [] { return Form1->GroupBox1->title(); }, "STEP - ONE [Enter your Zorvan3 Directory]",
         "Schritt 1 [Zorvan3 Verzeichnis angeben]"},
        {"Form1.GroupBox2", [] { return Form1->GroupBox2->title(); }, "STEP - TWO [Backup your old files!]",
         "Schritt 2 [Original Musik sichern]"},
        {"Form1.GroupBox3", [] { return Form1->GroupBox3->title(); }, "STEP - THREE [View your music]",
         "Schritt 3 [Deine Musik im Verzeichnis:]"},
        {"Form1.GroupBox4", [] { return Form1->GroupBox4->title(); }, "Restore original files",
         "Originaldateien wiederherstellen"},
        {"Form1.GroupBox5", [] { return Form1->GroupBox5->title(); }, "Menu", "Menu"},
        {"Form1.GroupBox6", [] { return Form1->GroupBox6->title(); }, "STEP - FOUR (Switch selected File!)",
         "Schritt 4 (Datei auswechseln!)"},
        {"Form1.LA1", [] { return Form1->LA1->Action()->text(); }, "Language", "Sprache"},
        {"Form1.English1", [] { return Form1->English1->Action()->text(); }, "English", "Englisch"},
        {"Form1.Exit1", [] { return Form1->Exit1->Action()->text(); }, "Exit", "Ende"},
        {"Form1.German1", [] { return Form1->German1->Action()->text(); }, "Deutsch", "Deutsch"},
        {"Form1.About1", [] { return Form1->About1->Action()->text(); }, "About", "\u00DCber"},
        {"Form1.Button1", [] { return Form1->Button1->text(); }, "OK!", "OK!"},
        {"Form1.Button2", [] { return Form1->Button2->text(); }, "BackUp", "Jetzt sichern!"},
        {"Form1.Button3", [] { return Form1->Button3->text(); }, "Restore", "Jetzt wiederherstellen!"},
        {"Form1.Button4", [] { return Form1->Button4->text(); }, "Browse", "Suchen"},
        {"Form1.Button5", [] { return Form1->Button5->text(); }, "Exit", "Beenden !"},
        {"Form1.Button6", [] { return Form1->Button6->text(); }, "switch this file", "Datei auswechseln!"},
        {"Form1.Button7", [] { return Form1->Button7->text(); }, "Help me", "Hilfe !"},
        {"Form3.Button1", [] { return Form3->Button1->text(); }, "use selected directory", "Verzeichnis benutzen"},
        {"Form3", [] { return Title(Form3); }, "Select Directory", "Verzeichnis suchen"},
        {"Form4", [] { return Title(Form4); }, "Insert your MP3!", "MP3 einsetzen"},
        {"Form4.Button1", [] { return Form4->Button1->text(); }, "Open Your MP3!", "MP3 suchen!"},
        {"Form4.Button2", [] { return Form4->Button2->text(); }, "INSERT YOUR MP3 !!!", "MP3 JETZT AUSWECHSELN !!!"},
        {"Form4.Button3", [] { return Form4->Button3->text(); }, "CANCEL", "ABBRUCH"},
        {"Form4.GroupBox1", [] { return Form4->GroupBox1->title(); }, "Switch Files !", "Dateien auswechseln"},
        {"Form4.Label1", [] { return Form4->Label1->text(); }, "YOU DO HAVE YOUR FILES BACKUP'D, RIGHT ?",
         "Sicherungskopien sind erstellt ?"},
        {"Form4.Label2", [] { return Form4->Label2->text(); }, "original Artist  : ", "original Gruppe  : "},
        {"Form4.Label3", [] { return Form4->Label3->text(); }, "original Song  : ", "original Lied  : "},
    };
    return rows;
}

enum class Language { English, German };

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
    std::vector<QString> texts = {Title(Form1),         Title(Form5),         Form5->Memo1->toPlainText(),
                                  Form1->Edit1->text(), Form4->Edit1->text(), Form4->Edit2->text()};
    for (const QLabel* const label : {Form1->Label2, Form1->Label3, Form1->Label4, Form1->Label5, Form1->Label6,
                                      Form1->Label7, Form1->Label8, Form1->Label9})
        texts.push_back(label->text());
    for (const QLabel* const label :
         {Form4->Label4, Form4->Label5, Form4->Label6, Form4->Label7, Form4->Label8, Form4->Label9, Form4->Label10,
          Form4->Label11, Form4->Label12, Form4->Label13, Form4->Label14})
        texts.push_back(label->text());
    for (const QWidget* const button : {Form1->Button2, Form1->Button3, Form1->Button6})
        texts.push_back(button->isEnabled() ? "enabled" : "disabled");
    return texts;
}

class LanguageTest : public ProgramFixture {
protected:
    static void Choose(Language language)
    {
        ProgramFixture::Choose(language == Language::English ? Form1->English1 : Form1->German1);
    }

    static void ExpectAllCaptionsIn(Language language)
    {
        for (const CaptionRow& row : CaptionRows())
            EXPECT_EQ(row.shown().toStdString(), TextIn(row, language)) << row.target << " in " << Name(language);
    }
};

TEST_F(LanguageTest, EnglishRightAfterStartChangesNoText)
{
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
    EXPECT_EQ(Form1->About1->Action()->text(), QString(QChar(0x00DC)) + "ber");

    Choose(Language::German);
    ExpectAllCaptionsIn(Language::German);

    Choose(Language::English);
    ExpectAllCaptionsIn(Language::English);
    EXPECT_EQ(UntouchedTexts(), untouched);
}

std::string AccessibleName(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name).toStdString();
}

// What a screen reader names each switched control by follows the language.
TEST_F(LanguageTest, ScreenReadersNameTheControlsInTheChosenLanguage)
{
    Choose(Language::German);
    EXPECT_EQ(AccessibleName(Form1->Button2), "Jetzt sichern!");
    EXPECT_EQ(AccessibleName(Form1->GroupBox3), "Schritt 3 [Deine Musik im Verzeichnis:]");
    EXPECT_EQ(AccessibleName(Form1->Edit1), "Schritt 1 [Zorvan3 Verzeichnis angeben]");
    EXPECT_EQ(AccessibleName(Form1->FileListBox1), "Schritt 3 [Deine Musik im Verzeichnis:]");
    EXPECT_EQ(AccessibleName(Form3), "Verzeichnis suchen");
    EXPECT_EQ(AccessibleName(Form3->Button1), "Verzeichnis benutzen");
    EXPECT_EQ(AccessibleName(Form4), "MP3 einsetzen");
    EXPECT_EQ(AccessibleName(Form4->Edit2), "Dateien auswechseln");
    EXPECT_EQ(AccessibleName(Form4->Label2), "original Gruppe  : ");
    QAccessibleInterface* const bar = QAccessible::queryAccessibleInterface(Form1->Menu());
    ASSERT_EQ(bar->childCount(), 3);
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name).toStdString(), "\u00DCber");
    EXPECT_EQ(bar->child(2)->text(QAccessible::Name).toStdString(), "Ende");

    Choose(Language::English);
    EXPECT_EQ(AccessibleName(Form1->Edit1), "STEP - ONE [Enter your Zorvan3 Directory]");
    EXPECT_EQ(AccessibleName(Form3), "Select Directory");
    EXPECT_EQ(AccessibleName(Form4->Label2), "original Artist  : ");
}

TEST_F(LanguageTest, GermanShowsInThePickerAndTheSwitchWindowWhenTheyNextOpen)
{
    Choose(Language::German);

    const widgets::testing::SeenModal picker =
        widgets::testing::WithModal([] { Click(Form1->Button4); },
                                    [](QWidget* window) {
                                        EXPECT_EQ(Form3->Button1->text().toStdString(), "Verzeichnis benutzen");
                                        window->close();
                                    });
    EXPECT_EQ(picker.title, "Verzeichnis suchen");

    const widgets::testing::SeenModal switchWindow =
        widgets::testing::WithModal([] { Form1->FileListBox1DblClick(); },
                                    [](QWidget* window) {
                                        EXPECT_EQ(Form4->Button1->text().toStdString(), "MP3 suchen!");
                                        EXPECT_EQ(Form4->Label2->text().toStdString(), "original Gruppe  : ");
                                        window->close();
                                    });
    EXPECT_EQ(switchWindow.title, "MP3 einsetzen");
}

TEST_F(LanguageTest, MessagesAndTheHelpWindowStayEnglishInGerman)
{
    Choose(Language::German);

    const widgets::testing::SeenModal about =
        widgets::testing::WithModal([] { ProgramFixture::Choose(Form1->About1); });
    EXPECT_EQ(about.text, "ZORVAN MUSIC CHANGER V.01 - " + std::string(maker::WebAddressCapitals));
    EXPECT_EQ(about.title, ApplicationTitle);

    Form1->Edit1->SetText("");  // no game there
    const widgets::testing::SeenModal complaint = widgets::testing::WithModal([] { Click(Form1->Button1); });
    EXPECT_EQ(complaint.text, "Zorvan3 not found ! Wrong directory?");

    const widgets::testing::SeenModal help = widgets::testing::WithModal([] { Click(Form1->Button7); });
    EXPECT_EQ(help.title, "Help ME!");
}

class CaptionFitTest : public ProgramFixture, public ::testing::WithParamInterface<Language> {};

INSTANTIATE_TEST_SUITE_P(BothLanguages, CaptionFitTest, ::testing::Values(Language::English, Language::German),
                         [](const auto& info) { return std::string(Name(info.param)); });

TEST_P(CaptionFitTest, EveryCaptionFitsItsControlAndNoControlCoversAnother)
{
    ProgramFixture::Choose(GetParam() == Language::English ? Form1->English1 : Form1->German1);

    for (const QWidget* const window : std::initializer_list<const QWidget*>{Form1, Form3, Form4})
        EXPECT_EQ(widgets::testing::LayoutFaults(window), std::vector<std::string>{}) << Title(window).toStdString();
}

}  // namespace
