/*
 * Runs widgets::FileListBox on real files in a scratch folder and checks which names it lists,
 * which path it gives for the selected one and which signals it raises. Apart from the test on a
 * root folder, the tests share a fixture that builds one music folder. The usual path is to
 * construct a list with a mask, put it on that folder, select a row and compare FileName(). Tests
 * with a mouse or keys show the list first and record the signals as they arrive. Row numbers rest
 * on the sort order of the fixture's files, so adding or renaming a file there shifts them.
 */
#include "widgets/FileListBox.h"

#include "platform/Paths.h"
#include "testsupport/CodeRaisedBy.h"
#include "testsupport/CurrentFolder.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"
#include "widgets/testing/ListEntries.h"

#ifdef __linux__
#include <unistd.h>

#include "testsupport/Unprivileged.h"
#endif

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::CurrentFolder;
using testsupport::Touch;
using widgets::testing::Entries;

// A folder with files of every kind the list must tell apart.
class FileListBoxTest : public ::testing::Test {
protected:
    FileListBoxTest() : folder(fs::u8path(scratch.Path()) / "music")
    {
        fs::create_directory(folder);
        // Nine files, of which eight are visible and five match "*.mus". Those five stand in the
        // order A.mus, b.mus, c.Mus, TOVI.MUS, über.mus, which makes them rows 0 to 4 in the tests
        // below.
        for (const char* name : {"b.mus", "TOVI.MUS", "A.mus", "c.Mus",
                                 "\xC3\xBC"
                                 "ber.mus",
                                 "a.mus.bak", "readme.txt", "noext", ".hidden.mus"})
            Touch((folder / fs::u8path(name)).u8string());
        // The name matches "*.mus" but belongs to a folder: a list that went by names alone would
        // show six entries instead of five.
        fs::create_directory(folder / "folder.mus");
        fs::create_directory(folder / "Sub");
    }

    // A list made with the track mask, on the fixture folder, shown so that it takes mouse input.
    void Open(widgets::FileListBox& list)
    {
        // The folder is set before the list is shown, and the wait ends once the window is on
        // screen. ASSERT_TRUE returns from the function it stands in, which is why this helper
        // returns void and not a result.
        list.SetFolder(Folder());
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    std::string Folder() const { return folder.u8string(); }

    static void ClickRow(widgets::FileListBox& list, int row, Qt::KeyboardModifiers modifiers = {})
    {
        // The click goes to the viewport, the inner widget that takes an item view's mouse input
        // and in whose coordinates visualItemRect() answers. The row must exist in the list.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, list.visualItemRect(list.item(row)).center());
    }

    // Declared before folder because members are initialised in this order and folder's path is
    // built from scratch.
    testsupport::ScratchFolder scratch;
    fs::path folder;
};

TEST_F(FileListBoxTest, ListsMatchingVisibleFilesSortedWithoutRegardToCaseAsStoredOnDisk)
{
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the "b" and "e" of "ber" would become part of the second escape.
    const std::string uber =
        "\xC3\xBC"
        "ber.mus";
    // The expected order compares letters without case: "A.mus" comes before the longer
    // "a.mus.bak", and "readme.txt" before "TOVI.MUS", although capitals come first in byte order.
    // The name that starts with ü comes last.
    const std::vector<std::string> everyFile = {"A.mus", "a.mus.bak",  "b.mus",    "c.Mus",
                                                "noext", "readme.txt", "TOVI.MUS", uber};
    // Each mask is tried against the whole fixture folder. "*.*" must also list "noext", which has
    // no dot, so it means the same as "*". "*.mUs*" adds "a.mus.bak" to the five names, because
    // the last star may stand for ".bak".
    const struct {
        const char* mask;
        std::vector<std::string> expected;
    } cases[] = {
        {"*.mus", {"A.mus", "b.mus", "c.Mus", "TOVI.MUS", uber}},
        {"*.MUS", {"A.mus", "b.mus", "c.Mus", "TOVI.MUS", uber}},
        {"?.mus", {"A.mus", "b.mus", "c.Mus"}},
        {"t*", {"TOVI.MUS"}},
        // A wildcard stands for one character however many bytes it takes, and a
        // capital beyond ASCII matches its small letter.
        {"?ber.mus", {uber}},
        {"??ber.mus", {}},
        {"\xC3\x9C*", {uber}},
        {"*.mUs*", {"A.mus", "a.mus.bak", "b.mus", "c.Mus", "TOVI.MUS", uber}},
        {"*.*", everyFile},
        {"*", everyFile},
        {"*.wav", {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mask);
        // The mask is given to the constructor, so each row gets a new list.
        widgets::FileListBox list(nullptr, 0, 0, 200, 200, row.mask);
        list.SetFolder(Folder());
        EXPECT_EQ(Entries(list), row.expected);
    }
}

TEST_F(FileListBoxTest, StartsOnTheCurrentFolderWithEveryFile)
{
    // The current folder has to be changed before the list is constructed. The list is const and
    // gets no SetFolder() call, so what it reports can only come from its constructor.
    const CurrentFolder inside(Folder());
    const widgets::FileListBox list(nullptr, 0, 0, 200, 200);
    EXPECT_EQ(list.Directory(), platform::NormalisedFolder(Folder()));
    EXPECT_EQ(list.Mask(), "*.*");
    // Nine files less the hidden one; the two sub-folders do not count.
    EXPECT_EQ(list.count(), 8);
    EXPECT_EQ(list.FileName(), "");
}

TEST_F(FileListBoxTest, MaskGivenAtCreationHoldsFromTheStart)
{
    const CurrentFolder inside(Folder());
    const widgets::FileListBox list(nullptr, 0, 0, 200, 200, "t*");
    EXPECT_EQ(list.Mask(), "t*");
    EXPECT_EQ(Entries(list), std::vector<std::string>{"TOVI.MUS"});
}

// All rows share one size, but the list still scrolls sideways just far enough to
// show its widest name in full, wherever that name lies in the list.
TEST_F(FileListBoxTest, ScrollsSidewaysExactlyAsFarAsTheWidestNameNeeds)
{
    // Repeats a whole text because std::string's own repeating constructor takes a single char,
    // while Ä and Ω are two bytes each in UTF-8.
    const auto repeated = [](const std::string& text, int times) {
        std::string all;
        for (int i = 0; i < times; ++i)
            all += text;
        return all;
    };
    // The leading "zz " sorts these names behind the fixture's ASCII names, away from the top of
    // the list. The accented name has 3 + 40 + 4 = 47 characters but 87 bytes, so a width reckoned
    // from bytes would come out far too large.
    const struct {
        const char* what;
        std::string name;
    } cases[] = {
        {"latin", "zz " + repeated("W", 60) + ".mus"},
        {"accented", "zz " + repeated("\xC3\x84", 40) + ".mus"},
        {"greek", "zz " + repeated("\xCE\xA9", 30) + ".mus"},
    };
    widgets::FileListBox list(nullptr, 0, 0, 200, 200, "*.mus");
    Open(list);
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);  // short names fit

    const QFontMetrics metrics(list.font());
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Touch((folder / fs::u8path(row.name)).u8string());
        // Giving the list the folder it is already on does not read it again, so it goes to the
        // parent folder and back to pick up the new file.
        list.SetFolder(scratch.Path());
        list.SetFolder(Folder());
        // Without the long name in the list, the widths below would be compared for a list that
        // does not hold it.
        ASSERT_EQ(list.findItems(QString::fromStdString(row.name), Qt::MatchExactly).size(), 1);
        // Qt may put off laying out changed items; doing it now brings the scroll bar's range up
        // to date before it is read.
        list.doItemsLayout();

        // The visible width plus the farthest scroll position is the width the user can reach.
        // With a viewport of 180 pixels and a name that needs 700, the maximum must lie between
        // 520 and 536: less would cut the name off, more would scroll into empty space.
        const int shown = list.viewport()->width() + list.horizontalScrollBar()->maximum();
        const int needed = metrics.horizontalAdvance(QString::fromStdString(row.name));
        EXPECT_GE(shown, needed);
        EXPECT_LE(shown, needed + 16);
        // The name must be gone before the next round, or it could still be the widest one there
        // and decide the scroll range.
        fs::remove(folder / fs::u8path(row.name));
    }
}

TEST_F(FileListBoxTest, FileNameJoinsTheFolderAndTheSelectedName)
{
    widgets::FileListBox list(nullptr, 0, 0, 200, 200, "*.mus");
    list.SetFolder(Folder());
    EXPECT_EQ(list.FileName(), "");
    // Before this call no row is selected and FileName() is empty. Row 4 is the last of the five
    // matches, the name beginning with ü, so the joined path also has to keep its two-byte letter.
    list.setCurrentRow(4);
    EXPECT_EQ(list.FileName(), Folder() + platform::PathDelim +
                                   "\xC3\xBC"
                                   "ber.mus");
}

TEST(FileListBoxAtRoot, FileNameHasNoSecondSeparatorAfterARoot)
{
    const std::string root = fs::current_path().root_path().u8string();  // "/" or "C:\\"
    // The random number keeps the name from meeting a file that is already in the root folder. The
    // name also serves as the mask; it holds no wildcard, so the new file is the entry in row 0.
    const std::string name = "zmc-root-" + std::to_string(std::random_device()()) + ".mus";
    const fs::path file = fs::u8path(root + name);
    // The temporary stream creates the file and closes it again at the end of the condition. Where
    // the user may not write to the root folder, the test is skipped.
    if (!std::ofstream(file))
        GTEST_SKIP() << "cannot create a file in the root folder (needs root)";
    widgets::FileListBox list(nullptr, 0, 0, 200, 200, name);
    list.SetFolder(root);
    list.setCurrentRow(0);
    EXPECT_EQ(list.Directory(), root);
    // A root already ends in its separator, so "/" and "zmc-root-7.mus" must give
    // "/zmc-root-7.mus" and not "//zmc-root-7.mus".
    EXPECT_EQ(list.FileName(), root + name);
    fs::remove(file);
}

TEST_F(FileListBoxTest, NewFolderIsReadAndLosesTheSelection)
{
    const fs::path other = fs::u8path(scratch.Path()) / "other";
    fs::create_directory(other);
    Touch((other / "elbi.mus").u8string());
    widgets::FileListBox list(nullptr, 0, 0, 200, 200, "*.mus");
    list.SetFolder(Folder());
    // Selects "b.mus", so that the empty FileName() after the move shows a selection that was lost
    // and not one that never existed.
    list.setCurrentRow(1);

    list.SetFolder(other.u8string());

    EXPECT_EQ(list.Directory(), other.u8string());
    EXPECT_EQ(Entries(list), std::vector<std::string>{"elbi.mus"});
    EXPECT_EQ(list.FileName(), "");
}

// The same folder is not read again: under its own name written otherwise, or
// under another name of it (a link here; another case where the file system ignores
// case), whose paths the list then gives.
TEST_F(FileListBoxTest, EmptyTextOrTheSameFolderUnderAnotherNameKeepsEntriesAndSelection)
{
    widgets::FileListBox list(nullptr, 0, 0, 200, 200, "*.mus");
    list.SetFolder(Folder());
    list.setCurrentRow(2);
    Touch((folder / "new.mus").u8string());  // would appear if the list were read again

    struct Spelling {
        std::string given;
        std::string directory;
    };
    // One list goes through the spellings in turn, so their order matters. The link comes last,
    // because from then on the list gives its paths under the link's name and the first three rows
    // would no longer find Folder().
    std::vector<Spelling> spellings = {
        {"", Folder()}, {Folder() + platform::PathDelim, Folder()}, {Folder() + "/./", Folder()}};
#ifdef __linux__
    const std::string link = scratch.Path() + "/link";
    fs::create_directory_symlink(folder, fs::u8path(link));
    spellings.push_back({link, link});
#endif
    for (const Spelling& spelling : spellings) {
        SCOPED_TRACE(spelling.given);
        list.SetFolder(spelling.given);
        EXPECT_EQ(list.Directory(), spelling.directory);
        // The mask also matches "new.mus", so a second reading would give 6 entries. Row 2 would
        // then still be "c.Mus", which is why the count is checked as well as the name.
        EXPECT_EQ(list.count(), 5);
        EXPECT_EQ(list.FileName(), spelling.directory + platform::PathDelim + "c.Mus");
    }
}

#ifdef __linux__
// On a file system that tells case apart, a folder whose name differs only in case is
// another folder, with files of its own.
TEST_F(FileListBoxTest, FolderThatDiffersOnlyInCaseIsReadAsTheOtherFolderItIs)
{
    // Stands beside the fixture's "music" folder. Where the file system ignores case, both names
    // would mean one folder, hence the limit to Linux.
    const fs::path twin = fs::u8path(scratch.Path()) / "MUSIC";
    fs::create_directory(twin);
    Touch((twin / "elbi.mus").u8string());
    widgets::FileListBox list(nullptr, 0, 0, 200, 200, "*.mus");
    list.SetFolder(Folder());
    list.setCurrentRow(2);

    list.SetFolder(twin.u8string());

    EXPECT_EQ(list.Directory(), twin.u8string());
    EXPECT_EQ(Entries(list), std::vector<std::string>{"elbi.mus"});
    EXPECT_EQ(list.FileName(), "");
}

// A Linux name may hold any bytes: the list shows a stand-in for what is no UTF-8
// and gives the name byte for byte, in a folder whose own name is no UTF-8 either.
TEST_F(FileListBoxTest, NamesThatAreNoUtf8AreGivenByteForByte)
{
    const std::string odd = scratch.Path() + "/m\xFCsic";
    fs::create_directory(odd);
    // The two names differ only in how é is written: as the single byte E9, which is not valid
    // UTF-8 before a dot, and as the UTF-8 pair C3 A9. The list must keep them apart.
    Touch(odd + "/caf\xE9.mus");
    Touch(odd + "/caf\xC3\xA9.mus");
    widgets::FileListBox list(nullptr, 0, 0, 200, 200, "*.mus");
    list.SetFolder(odd);
    EXPECT_EQ(list.Directory(), odd);
    ASSERT_EQ(list.count(), 2);

    std::vector<std::string> given;
    for (int row = 0; row < list.count(); ++row) {
        list.setCurrentRow(row);
        given.push_back(list.FileName());
        EXPECT_TRUE(fs::is_regular_file(list.FileName())) << list.item(row)->text().toStdString();
    }
    // The test does not fix the order of the two rows, so the paths are sorted by bytes first,
    // which puts C3 before E9.
    std::sort(given.begin(), given.end());
    EXPECT_EQ(given, (std::vector<std::string>{odd + "/caf\xC3\xA9.mus", odd + "/caf\xE9.mus"}));
    EXPECT_TRUE(list.findItems(QStringLiteral("caf\u00E9.mus"), Qt::MatchExactly).size() == 1);
    EXPECT_TRUE(list.findItems(QStringLiteral("caf\uFFFD.mus"), Qt::MatchExactly).size() == 1);
}
#endif

TEST_F(FileListBoxTest, FolderThatCannotBeEnteredRaisesAndKeepsFolderEntriesAndSelection)
{
    const std::string game = scratch.Path() + platform::PathDelim + "game";
    fs::create_directories(fs::u8path(game) / "data");
    // Here "music" is a file, although its path ends like that of the fixture's folder.
    Touch(game + platform::PathDelim + "data" + platform::PathDelim + "music");
    // The code depends on what stands at the path: nothing there, at the last level or further up,
    // gives FileNotFound, while a file in place of a folder gives PathNotFound.
    const struct {
        const char* what;
        std::string path;
        platform::InOutCode code;
    } cases[] = {
        {"missing folder", scratch.Path() + "/nowhere/data/music", platform::InOutCode::FileNotFound},
        {"missing last folder", Folder() + "/absent", platform::InOutCode::FileNotFound},
        {"file named like the folder", game + "/data/music", platform::InOutCode::PathNotFound},
        {"a file", Folder() + "/b.mus", platform::InOutCode::PathNotFound},
    };
    widgets::FileListBox list(nullptr, 0, 0, 200, 200, "*.mus");
    list.SetFolder(Folder());
    list.setCurrentRow(3);
    // Kept to check that a failed attempt does not leave the process in another current folder.
    const fs::path before = fs::current_path();

    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(testsupport::CodeRaisedBy([&] { list.SetFolder(row.path); }), row.code);
        EXPECT_EQ(list.Directory(), Folder());
        EXPECT_EQ(list.count(), 5);
        EXPECT_EQ(list.FileName(), Folder() + platform::PathDelim + "TOVI.MUS");
        EXPECT_EQ(fs::current_path(), before);
    }
}

#ifdef __linux__  // permission bits, and a child that gives up root
TEST_F(FileListBoxTest, FolderWithoutPermissionRaisesAccessDenied)
{
    const fs::path locked = fs::u8path(scratch.Path()) / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::none);
    // Others may pass through the scratch folder but not list it. A child that has given up root
    // can therefore still get as far as "locked", and the refusal comes from that folder and not
    // from the one above.
    fs::permissions(fs::u8path(scratch.Path()), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // The child reports through its exit status: 99 if it could not give up root, 98 if the list
    // left its folder, otherwise the code raised. std::_Exit ends it without running exit handlers
    // or destructors.
    widgets::FileListBox list(nullptr, 0, 0, 200, 200);
    list.SetFolder(Folder());

    // Root reads any folder, so the attempt runs in a child that gives up root first.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && !testsupport::BecomeNobody())
                std::_Exit(99);
            const int code = static_cast<int>(testsupport::CodeRaisedBy([&] { list.SetFolder(locked.u8string()); }));
            std::_Exit(list.Directory() == Folder() ? code : 98);
        },
        ::testing::ExitedWithCode(static_cast<int>(platform::InOutCode::AccessDenied)), "");
    // Gives the owner access back, without which a user other than root could not open the folder
    // again.
    fs::permissions(locked, fs::perms::owner_all);
}
#endif

TEST_F(FileListBoxTest, ClickFollowsTheUsersMouseAndKeys)
{
    widgets::FileListBox list(nullptr, 0, 0, 200, 200, "*.mus");
    Open(list);
    QSignalSpy clicks(&list, &widgets::FileListBox::Click);
    // The spy only counts. The lambda reads FileName() while the signal is being raised, which
    // proves that the selection has already changed by then.
    std::vector<std::string> selectedAtClick;
    QObject::connect(&list, &widgets::FileListBox::Click, [&] { selectedAtClick.push_back(list.FileName()); });
    const std::string dir = Folder() + platform::PathDelim;

    ClickRow(list, 1);
    ClickRow(list, 1);  // the selected item again
    QTest::keyClick(&list, Qt::Key_Down);
    ClickRow(list, 2, Qt::ControlModifier);  // cannot take the selection away
    EXPECT_EQ(list.FileName(), dir + "c.Mus");
    QTest::keyClick(&list, Qt::Key_End);
    QTest::keyClick(&list, Qt::Key_Down);  // already on the last: no change

    // Five entries for seven actions: the first click, the repeated click, Down to row 2, the
    // click with Ctrl and End. The check of FileName() raises nothing, nor does Down on the last
    // row.
    EXPECT_EQ(selectedAtClick, (std::vector<std::string>{dir + "b.mus", dir + "b.mus", dir + "c.Mus", dir + "c.Mus",
                                                         dir + "\xC3\xBC"
                                                               "ber.mus"}));
    EXPECT_EQ(clicks.count(), 5);
}

TEST_F(FileListBoxTest, DraggingToAnotherItemEndsInItsClick)
{
    widgets::FileListBox list(nullptr, 0, 0, 200, 200, "*.mus");
    Open(list);
    std::vector<std::string> selectedAtClick;
    QObject::connect(&list, &widgets::FileListBox::Click, [&] { selectedAtClick.push_back(list.FileName()); });

    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    // A single move jumps from row 0 to row 3, so rows 1 and 2 are not touched on the way.
    QTest::mouseMove(list.viewport(), list.visualItemRect(list.item(3)).center());
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(3)).center());

    const std::string dir = Folder() + platform::PathDelim;
    // The first entry names A.mus, so its signal came before the drag moved the selection; the
    // second belongs to the item where the drag ended.
    EXPECT_EQ(selectedAtClick, (std::vector<std::string>{dir + "A.mus", dir + "TOVI.MUS"}));
}

TEST_F(FileListBoxTest, ProgramChangesRaiseNoClick)
{
    const fs::path other = fs::u8path(scratch.Path()) / "other";
    fs::create_directory(other);
    Touch((other / "elbi.mus").u8string());
    widgets::FileListBox list(nullptr, 0, 0, 200, 200, "*.mus");
    Open(list);
    // Connected only after Open(), so that the counts cover just the four actions below.
    QSignalSpy clicks(&list, &widgets::FileListBox::Click);
    QSignalSpy doubleClicks(&list, &widgets::FileListBox::DblClick);

    list.setCurrentRow(2);
    list.SetFolder(other.u8string());
    list.setFocus();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(100, 190));  // below the last item

    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(doubleClicks.count(), 0);
}

TEST_F(FileListBoxTest, DoubleClickComesAfterTheClickThatSelects)
{
    widgets::FileListBox list(nullptr, 0, 0, 200, 200, "*.mus");
    Open(list);
    // Both signals write to one vector, so their order relative to each other can be checked,
    // which two separate counters would not show.
    std::vector<std::string> events;
    QObject::connect(&list, &widgets::FileListBox::Click, [&] { events.push_back("Click " + list.FileName()); });
    QObject::connect(&list, &widgets::FileListBox::DblClick, [&] { events.push_back("DblClick " + list.FileName()); });
    const QPoint onTovi = list.visualItemRect(list.item(3)).center();

    // What a real double-click delivers to a widget: press, release, double-click, release.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onTovi);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, onTovi);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, onTovi);

    const std::string tovi = Folder() + platform::PathDelim + "TOVI.MUS";
    // Four mouse events give exactly two entries: the double-click raises no second Click, and
    // neither does the release after it.
    EXPECT_EQ(events, (std::vector<std::string>{"Click " + tovi, "DblClick " + tovi}));
}

TEST_F(FileListBoxTest, DoubleClickAloneStillSelectsFirst)
{
    widgets::FileListBox list(nullptr, 0, 0, 200, 200, "*.mus");
    Open(list);
    std::vector<std::string> events;
    QObject::connect(&list, &widgets::FileListBox::Click, [&] { events.push_back("Click"); });
    QObject::connect(&list, &widgets::FileListBox::DblClick, [&] { events.push_back("DblClick " + list.FileName()); });

    // Only the double-click event arrives here, with no press before it and nothing selected. The
    // list must select the item and raise Click itself, so that a DblClick handler finds the name
    // in FileName().
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());

    EXPECT_EQ(events, (std::vector<std::string>{"Click", "DblClick " + Folder() + platform::PathDelim + "A.mus"}));
}

}  // namespace
