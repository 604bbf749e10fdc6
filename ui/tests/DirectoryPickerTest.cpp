/*
 * Drives the folder picker with mouse clicks and keys and checks which folder ends up in the main
 * window's folder field. The fixture's constructor lays out scratch folders and makes one of them
 * current, so that SetUp, which starts the program, finds them in place. A test hands its steps to
 * Browse, which runs them while the picker is open as a modal window, and reads the outcome
 * through Field after Browse returns. Messages the picker raises are caught as further modal
 * windows inside those steps.
 */
#include "platform/InOutError.h"
#include "platform/Paths.h"
#ifdef __linux__
#include "testsupport/LoopVolume.h"
#endif
#include "testsupport/ScratchFolder.h"
#include "tools/DemoGame.h"
#include "ui/FolderPicker.h"
#include "ui/MainWindow.h"
#include "ui/tests/Fixture.h"
#include "widgets/testing/Modal.h"

#include <QApplication>
#include <QListWidget>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// The field's text until a test changes it; comparing with it shows that closing the picker wrote
// nothing.
constexpr char FieldAtStart[] = "E:\\GAMES\\ZORVAN3";

std::string Join(const std::string& folder, const std::string& name)
{
    return platform::JoinPath(folder, name);
}

enum class Opening { DoubleClick, Enter };

// The program started in <scratch>/games, which holds Zorvan3 and Other, so the
// picker opens there.
class DirectoryPickerTest : public ProgramFixture {
protected:
    // The base constructor has already remembered the previous current folder, so TearDown can
    // leave games before scratch is destroyed.
    DirectoryPickerTest()
        : games(Join(scratch.Path(), "games")), zorvan(Join(games, "Zorvan3")), other(Join(games, "Other"))
    {
        fs::create_directories(fs::u8path(zorvan));
        fs::create_directories(fs::u8path(other));
        fs::current_path(fs::u8path(games));
    }

    // Presses Browse and runs act on the open picker; a picker that act leaves open
    // is closed with its close box.
    static void Browse(const std::function<void()>& act)
    {
        // The first function opens the picker and the second works on it while it is open, so act
        // must do its work through the picker's widgets.
        widgets::testing::WithModal([] { Click(Main()->browseButton); },
                                    [&act](QWidget* picker) {
                                        EXPECT_EQ(picker, Picker());
                                        act();
                                        // An ASSERT that fails inside act returns from act alone,
                                        // so this line still runs and the modal picker does not
                                        // stay open and block the test.
                                        if (picker->isVisible())
                                            picker->close();
                                    });
    }

    static QListWidgetItem* Entry(const std::string& text)
    {
        const QList<QListWidgetItem*> found =
            Picker()->folderList->findItems(QString::fromStdString(text), Qt::MatchExactly);
        // Null tells the caller that no row has exactly this text; of several equal rows the first
        // is taken.
        return found.isEmpty() ? nullptr : found.front();
    }

    static QPoint Centre(const std::string& text)
    {
        QListWidgetItem* const entry = Entry(text);
        // A missing entry is recorded as a failure and yields the point (0, 0), so the caller
        // carries on without dereferencing null.
        EXPECT_NE(entry, nullptr) << "no entry \"" << text << "\"";
        return entry == nullptr ? QPoint() : Picker()->folderList->visualItemRect(entry).center();
    }

    static void Highlight(const std::string& text)
    {
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the list itself.
        QTest::mouseClick(Picker()->folderList->viewport(), Qt::LeftButton, {}, Centre(text));
    }

    static void Open(const std::string& text, Opening how)
    {
        // The click gives the row the highlight first, which the Enter branch depends on: the key
        // acts on the current row and carries no position.
        Highlight(text);
        if (how == Opening::DoubleClick)
            QTest::mouseDClick(Picker()->folderList->viewport(), Qt::LeftButton, {}, Centre(text));
        else
            QTest::keyClick(Picker()->folderList, Qt::Key_Return);
    }

    // "use selected directory": shows no message of any kind.
    static void UseSelected()
    {
        widgets::testing::WithoutModal([] { Click(Picker()->useFolderButton); });
    }

    static std::string Field() { return Main()->folderEdit->Text(); }

    // Declared before the three paths because members are initialised in this order and the paths
    // are built from it.
    testsupport::ScratchFolder scratch;
    std::string games;
    std::string zorvan;
    std::string other;
};

// Each TEST_P below runs once for every Opening value, so two tests become four runs, and GetParam
// tells which way to open.
class OpeningTest : public DirectoryPickerTest, public ::testing::WithParamInterface<Opening> {};

// The lambda supplies the last part of the test name, which GoogleTest wants to be letters and
// digits; without it the runs would be told apart by index.
INSTANTIATE_TEST_SUITE_P(DoubleClickOrEnter, OpeningTest, ::testing::Values(Opening::DoubleClick, Opening::Enter),
                         [](const auto& info) { return info.param == Opening::DoubleClick ? "DoubleClick" : "Enter"; });

TEST_P(OpeningTest, UseSelectedPutsTheOpenedFolderIntoTheFieldNotAHighlightedOne)
{
    // Taken before the picker opens, so the checks at the end compare with the state that Browse
    // found.
    const std::string trackFolder = Main()->trackList->Directory();
    const int trackCount = Main()->trackList->count();

    Browse([&] {
        EXPECT_EQ(Picker()->folderList->Directory(), games);
        Open("Zorvan3", GetParam());
        // The row of the parent folder is highlighted while Zorvan3 stays open, so highlighted and
        // opened folder differ and the field shows which one was used.
        Highlight("games");
        EXPECT_EQ(Picker()->folderList->Directory(), zorvan);
        UseSelected();
        EXPECT_FALSE(Picker()->isVisible());
    });

    EXPECT_EQ(Field(), zorvan);
    // Only the field changes: no test of the folder, the track list keeps its folder.
    EXPECT_EQ(Main()->trackList->Directory(), trackFolder);
    EXPECT_EQ(Main()->trackList->count(), trackCount);
    // The session has no music folder yet; taking the field's folder is left to the OK button.
    EXPECT_EQ(Main()->Session().musicDir, "");
}

TEST_P(OpeningTest, FolderThatVanishedIsReportedAndTheListStaysWhereItWas)
{
    Browse([&] {
        // Removed after the list was read, so its row is still there to be opened. The folder is
        // empty, which fs::remove needs.
        fs::remove(fs::u8path(zorvan));

        // The message appears on top of the open picker, hence a modal call within a modal call;
        // the record it returns is checked once Open has finished.
        const widgets::testing::SeenModal report = widgets::testing::WithModal([&] { Open("Zorvan3", GetParam()); });

        EXPECT_EQ(report.title, ApplicationTitle);
        EXPECT_EQ(report.icon, QMessageBox::Critical);
        EXPECT_EQ(report.text,
                  platform::ExceptionReportText(platform::InOutErrorText(platform::InOutCode::FileNotFound)));
        // The picker whose handler failed stays open and is the active window again.
        EXPECT_TRUE(Picker()->isVisible());
        // The window system hands activation back with some delay, so this polls for up to 2000 ms
        // instead of checking once.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Picker(); }, 2000));
        EXPECT_EQ(Picker()->folderList->Directory(), games);
        // Both rows remain, even the one whose folder is gone: the failed opening did not change
        // the list.
        EXPECT_NE(Entry("Zorvan3"), nullptr);
        EXPECT_NE(Entry("Other"), nullptr);
        UseSelected();
    });

    EXPECT_EQ(Field(), games);
}

TEST_F(DirectoryPickerTest, CloseBoxLeavesTheFieldUnchanged)
{
    Browse([&] {
        Open("Zorvan3", Opening::DoubleClick);
        // Closed from within the step, so Browse finds the picker hidden and does not close it
        // again.
        Picker()->close();
    });

    EXPECT_FALSE(Picker()->isVisible());
    EXPECT_EQ(Field(), FieldAtStart);
}

TEST_F(DirectoryPickerTest, SecondOpeningShowsTheFolderWhereThePickerWasLeftNotTheField)
{
    Browse([&] {
        Open("Zorvan3", Opening::DoubleClick);
        Picker()->close();
    });
    // The field now names Other while the picker was left in Zorvan3, so the folder shown next
    // tells which of the two it follows.
    Main()->folderEdit->SetText(other);

    Browse([&] {
        EXPECT_EQ(Picker()->folderList->Directory(), zorvan);
        // Checked with ASSERT because the next line dereferences the row; on failure Browse still
        // closes the picker.
        ASSERT_NE(Picker()->folderList->currentItem(), nullptr);
        EXPECT_EQ(Picker()->folderList->currentItem()->text().toStdString(), "Zorvan3");
        UseSelected();
    });

    EXPECT_EQ(Field(), zorvan);
}

// "use selected directory" is no default button: Enter in the drive list does not
// press it, while Enter on the button itself does.
TEST_F(DirectoryPickerTest, EnterInTheDriveListDoesNotUseTheDirectoryButEnterOnTheButtonDoes)
{
    Browse([&] {
        Open("Zorvan3", Opening::DoubleClick);
        Picker()->driveList->setFocus();
        widgets::testing::WithoutModal([] { QTest::keyClick(Picker()->driveList, Qt::Key_Return); });
        EXPECT_TRUE(Picker()->isVisible());
        EXPECT_EQ(Field(), FieldAtStart);

        // Two Tabs lead from the drive list over the folder list to the button, so the button gets
        // its focus by keyboard as a user would give it.
        QTest::keyClick(Picker()->driveList, Qt::Key_Tab);
        QTest::keyClick(Picker()->folderList, Qt::Key_Tab);
        ASSERT_TRUE(Picker()->useFolderButton->hasFocus());
        widgets::testing::WithoutModal([] { QTest::keyClick(Picker()->useFolderButton, Qt::Key_Return); });
        EXPECT_FALSE(Picker()->isVisible());
    });

    EXPECT_EQ(Field(), zorvan);
}

#ifdef __linux__
// A game folder whose name is no UTF-8, picked in the picker: the field shows a
// stand-in, and OK takes the folder byte for byte, so its tracks are listed, their
// details read and their backup copies made where they are.
TEST_F(DirectoryPickerTest, FolderWhoseNameIsNoUtf8ReachesItsTracksByteForByte)
{
    // The byte E4 announces a three-byte UTF-8 sequence, but the letter n cannot continue one, so
    // the name is invalid. The escape ends before n, which is no hexadecimal digit.
    const std::string odd = Join(games, "Zorv\xE4n3");
    const std::string music = demo::MakeDemoGame(odd);

    Browse([&] {
        Open("games", Opening::DoubleClick);  // read again, with the new game in it
        // The row is looked up by its QString, in which the invalid byte has become a replacement
        // character, so the lookup matches the displayed text.
        Open("Zorv\xE4n3", Opening::DoubleClick);
        UseSelected();
    });
    // Text gives back the original bytes, while Qt's own text, checked next, holds the converted
    // string. Code that needs the real path has to use the former.
    EXPECT_EQ(Field(), odd);
    EXPECT_EQ(Main()->folderEdit->text(), QString::fromStdString(odd));

    widgets::testing::WithoutModal([] { Click(Main()->okButton); });
    EXPECT_EQ(Main()->Session().musicDir, music);
    EXPECT_EQ(Main()->trackList->Directory(), music);
    // Ends the test if the tracks were not listed, before front is called on a search result that
    // would then be empty.
    ASSERT_EQ(Main()->trackList->count(), 20);

    QListWidgetItem* const tovi = Main()->trackList->findItems(QStringLiteral("tovi.mus"), Qt::MatchExactly).front();
    widgets::testing::WithoutModal([tovi] {
        QTest::mouseClick(Main()->trackList->viewport(), Qt::LeftButton, {},
                          Main()->trackList->visualItemRect(tovi).center());
    });
    EXPECT_EQ(Main()->Session().trackPath, Join(music, "tovi.mus"));
    EXPECT_EQ(Main()->originalArtist.value->Caption(), "Tinplate Choir");
    EXPECT_EQ(Main()->tagArtist.value->Caption(), "Tinplate Choir");

    EXPECT_EQ(widgets::testing::WithModal([] { Click(Main()->backupButton); }).text, "BACKUP COMPLETE");
    // The path is built from raw bytes, which Linux takes as they are; a detour through QString
    // would name another file.
    EXPECT_TRUE(fs::is_regular_file(Join(music, "tovi.bak")));
}
#endif

TEST_F(DirectoryPickerTest, RootGivesTheRootWithItsSeparator)
{
    // On Linux this is "/", on Windows a drive such as "C:\", and it serves both as the row's text
    // and as the expected field.
    const std::string root = fs::u8path(games).root_path().u8string();

    Browse([&] {
        Open(root, Opening::DoubleClick);
        UseSelected();
    });

    EXPECT_EQ(Field(), root);
    EXPECT_EQ(Field().back(), platform::PathDelim);
}

// The drive list fires its change also when nothing moves to another drive, as when
// its window is first created; the folder list then stays in its folder.
TEST_F(DirectoryPickerTest, ChangeToTheDriveTheListIsOnKeepsTheFolder)
{
    Browse([&] {
        Open("Zorvan3", Opening::Enter);
        // Raises the signal by hand without choosing another drive, so a handler that went to the
        // drive's root would show up as a changed Directory.
        emit Picker()->driveList->Change();
        EXPECT_EQ(Picker()->folderList->Directory(), zorvan);
    });
}

TEST_F(DirectoryPickerTest, LayoutAsDesigned)
{
    // These properties are checked before the picker is shown; position, outer size and row
    // heights follow once it is open.
    EXPECT_EQ(Picker()->Caption(), "Select Directory");
    EXPECT_EQ(Picker()->driveList->geometry(), QRect(8, 8, 201, 19));
    EXPECT_EQ(Picker()->folderList->geometry(), QRect(8, 32, 201, 161));
    EXPECT_EQ(Picker()->useFolderButton->geometry(), QRect(8, 200, 201, 25));
    EXPECT_EQ(Picker()->useFolderButton->text().toStdString(), "use selected directory");

    Browse([] {
        EXPECT_EQ(Picker()->pos(), QPoint(54, 286));
        // The designed size includes the window frame, whereas size() is the inside, so the
        // frame's share is subtracted.
        EXPECT_EQ(Picker()->size(), QSize(225 - widgets::FrameWidth, 260 - widgets::FrameHeight));
        QListWidget* const list = Picker()->folderList;
        ASSERT_GT(list->count(), 1);
        EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 16);
        EXPECT_EQ(list->visualItemRect(list->item(list->count() - 1)).height(), 16);

        Picker()->driveList->setFocus();
        const QWidget* const keyboardOrder[] = {Picker()->folderList, Picker()->useFolderButton};
        for (const QWidget* const next : keyboardOrder) {
            // Each Tab goes to whichever widget has the focus, so the loop follows the real chain
            // from the drive list onwards.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next);
        }

        // A larger window moves and stretches nothing.
        Picker()->resize(500, 500);
        EXPECT_EQ(list->geometry(), QRect(8, 32, 201, 161));
        EXPECT_EQ(Picker()->useFolderButton->geometry(), QRect(8, 200, 201, 25));
    });
}

#ifdef __linux__
// A second drive mounted before the program starts, holding the folder "music".
class SecondDriveTest : public DirectoryPickerTest {
protected:
    // The volume is mounted on a folder inside scratch, so drive is declared before it; on
    // destruction the volume goes first and scratch last.
    SecondDriveTest() : drive(Join(scratch.Path(), "drive")), volume(drive) {}

    void SetUp() override
    {
        // The skip returns before the base SetUp, so no program starts. TearDown still runs and
        // finds its pointers empty.
        if (!volume.Mounted())
            GTEST_SKIP() << testsupport::NoLoopVolume;
        fs::create_directory(fs::u8path(drive) / "music");
        DirectoryPickerTest::SetUp();
    }

    static void PickDrive(const std::string& root)
    {
        // findText gives -1 for an unlisted drive; the ASSERT then leaves this function before the
        // index is used.
        const int index = Picker()->driveList->findText(QString::fromStdString(root));
        ASSERT_GE(index, 0) << "drive " << root << " is not listed";
        Picker()->driveList->setCurrentIndex(index);
    }

    std::string drive;
    testsupport::LoopVolume volume;
};

TEST_F(SecondDriveTest, ChosenDriveTakesTheFolderListToItsRoot)
{
    Browse([&] {
        PickDrive(drive);
        EXPECT_EQ(Picker()->folderList->Directory(), drive);
        Open("music", Opening::DoubleClick);
        UseSelected();
    });

    EXPECT_EQ(Field(), Join(drive, "music"));
}

TEST_F(SecondDriveTest, DriveNoLongerThereIsReportedAndTheFolderListStays)
{
    Browse([&] {
        Open("Zorvan3", Opening::DoubleClick);
        // Unplugged while the folder list is in Zorvan3, on another drive, so there is a valid
        // folder to stay in.
        volume.Unplug();

        const widgets::testing::SeenModal report = widgets::testing::WithModal([&] { PickDrive(drive); });

        EXPECT_EQ(report.title, ApplicationTitle);
        EXPECT_EQ(report.text,
                  platform::ExceptionReportText(platform::InOutErrorText(platform::InOutCode::FileNotFound)));
        // The two lists now disagree: the drive list shows the lost drive, the folder list its old
        // folder. The button goes by the folder list.
        EXPECT_EQ(Picker()->driveList->Drive(), drive);
        EXPECT_EQ(Picker()->folderList->Directory(), zorvan);
        UseSelected();
    });

    EXPECT_EQ(Field(), zorvan);
}

#endif

#ifdef _WIN32
// Another of the system's drives, picked in the drive list, gives its root written
// with its separator, "Z:\\".
TEST_F(DirectoryPickerTest, AnotherDriveGivesItsRootWithItsSeparator)
{
    const std::string current = fs::u8path(games).root_path().u8string();
    // Hides the fixture's member of the same name; it stays empty when the system has a single
    // drive.
    std::string other;
    Browse([&] {
        // The drive list reads the drives when the picker appears.
        for (int index = 0; index < Picker()->driveList->count() && other.empty(); ++index) {
            const std::string text = Picker()->driveList->itemText(index).toStdString();
            if (text != current)
                other = text;
        }
        // Leaves the lambda alone, after which Browse closes the picker.
        if (other.empty())
            return;
        Picker()->driveList->setCurrentIndex(Picker()->driveList->findText(QString::fromStdString(other)));
        EXPECT_EQ(Picker()->folderList->Directory(), other);
        UseSelected();
    });
    // The skip stands outside the lambda, since there it would return from the lambda and let the
    // test body go on.
    if (other.empty())
        GTEST_SKIP() << "this system has one drive only";

    EXPECT_EQ(Field(), other);
}
#endif

}  // namespace
