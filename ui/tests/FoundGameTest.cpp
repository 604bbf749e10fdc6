// The game found where the stores keep games, offered from the folder field and the
// picker of a main window that starts in a home of the test's own.

#include <QAbstractItemView>
#include <QCompleter>
#include <QListWidget>
#include <QtTest/QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "testsupport/EnvironmentVariable.h"
#include "testsupport/ScratchFolder.h"
#include "tools/DemoGame.h"
#include "ui/FolderPicker.h"
#include "ui/MainWindow.h"
#include "ui/tests/Fixture.h"
#include "widgets/testing/Modal.h"

namespace {

// What the field shows at start; found games are offered without replacing it.
constexpr char FieldAtStart[] = "E:\\GAMES\\ZORVAN3";

#ifdef _WIN32
// The Windows program looks where Windows keeps programs.
constexpr char GamesVariable[] = "ProgramFiles";
// Both names are relative to the home folder, which stands in for the system's program folder
// here.
const std::string SteamGame = "Zorvan 3";
const std::string WineGame = "Zorvan3";
#else
constexpr char GamesVariable[] = "HOME";
const std::string SteamGame = ".local/share/Steam/steamapps/common/Zorvan 3";
const std::string WineGame = ".wine/drive_c/Program Files/Zorvan3";
#endif

// Builds two demo games and points the environment at them during construction, before SetUp
// starts the program that looks for them.
class FoundGameTest : public ProgramFixture {
protected:
    FoundGameTest()
    {
        demo::MakeDemoGame(first);
        demo::MakeDemoGame(second);
    }

    // Reads the completer's filtered model, so the result holds the rows on offer in the order the
    // user sees them.
    static std::vector<std::string> Offered()
    {
        QAbstractItemModel* const rows = Main()->folderEdit->SuggestionList()->completionModel();
        std::vector<std::string> texts;
        for (int row = 0; row < rows->rowCount(); ++row)
            texts.push_back(rows->index(row, 0).data().toString().toStdString());
        return texts;
    }

    // The open list is a widget of its own, so its keys are sent here and not to the field.
    static QAbstractItemView* DropDown() { return Main()->folderEdit->SuggestionList()->popup(); }

    testsupport::ScratchFolder scratch;
    // Initialisation follows this order: home needs scratch, the two game paths need home, and the
    // variable below needs home as well.
    const std::string home = scratch.In("home");
    const std::string first = platform::JoinPath(home, SteamGame);
    const std::string second = platform::JoinPath(home, WineGame);
    const testsupport::EnvironmentVariable homeVariable{GamesVariable, home};
#ifndef _WIN32
    // Given no value, so settings of the machine running the test cannot lead the search away from
    // the scratch home.
    const testsupport::EnvironmentVariable dataVariable{"XDG_DATA_HOME", std::nullopt};
    const testsupport::EnvironmentVariable prefixVariable{"WINEPREFIX", std::nullopt};
#endif
};

TEST_F(FoundGameTest, OfferedOnTheDownKeyAndAcceptedByOk)
{
    // The games may arrive after the window is shown, so this polls for up to 10 seconds; both are
    // needed for the order checked below.
    ASSERT_TRUE(QTest::qWaitFor([] { return Main()->folderEdit->Suggestions().size() == 2; }, 10000));
    // Offered, not imposed: the field and the tracks are as they were.
    EXPECT_EQ(Main()->folderEdit->Text(), FieldAtStart);
    EXPECT_FALSE(DropDown()->isVisible());

    Main()->folderEdit->setFocus();
    QTest::keyClick(Main()->folderEdit, Qt::Key_Down);
    ASSERT_TRUE(DropDown()->isVisible());
    EXPECT_EQ(Offered(), (std::vector<std::string>{first, second}));
    // The first Down highlights row 0 and the next one row 1, so Return takes the second game.
    QTest::keyClick(DropDown(), Qt::Key_Down);
    QTest::keyClick(DropDown(), Qt::Key_Down);
    QTest::keyClick(DropDown(), Qt::Key_Return);
    EXPECT_FALSE(DropDown()->isVisible());
    EXPECT_EQ(Main()->folderEdit->Text(), second);

    widgets::testing::WithoutModal([] { Click(Main()->okButton); });
    EXPECT_EQ(Main()->trackList->count(), 20);
}

TEST_F(FoundGameTest, OfferedWhenTheUserComesToTheFieldAndThePickerOpensAtTheFirst)
{
    // One found game is enough here, as the picker is expected to open at the first.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Main()->folderEdit->Suggestions().empty(); }, 10000));
    Main()->okButton->setFocus();
    // Shift+Tab from the OK button leads back to the field; arriving there opens the list without
    // a Down key.
    QTest::keyClick(Main()->okButton, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(Main()->folderEdit->hasFocus());
    EXPECT_TRUE(DropDown()->isVisible());
    QTest::keyClick(DropDown(), Qt::Key_Escape);
    EXPECT_FALSE(DropDown()->isVisible());
    EXPECT_EQ(Main()->folderEdit->Text(), FieldAtStart);

    widgets::testing::WithModal([] { Click(Main()->browseButton); },
                                [this](QWidget* picker) {
                                    // Both sides are compared in normalised form, because first
                                    // was put together from separate pieces.
                                    EXPECT_EQ(Picker()->folderList->Directory(), platform::NormalisedFolder(first));
                                    picker->close();
                                });
    // Opening the picker at a found game and closing it leaves the field as it was.
    EXPECT_EQ(Main()->folderEdit->Text(), FieldAtStart);
}

}  // namespace
