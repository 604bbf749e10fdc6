/*
 * Checks widgets::FolderList, which shows the path from the root down to a folder followed by its
 * sub-folders, and widgets::DriveList, which offers the drives, on real folders and mounted
 * volumes. Expected entries are put together as path levels plus sub-folder names and compared
 * with the displayed texts. Both lists take their start from the folder that is current when they
 * are constructed but read their entries when first shown, so several tests create a list in one
 * place and show it in another. The link between the two is that a drive given by
 * DriveList::Drive() can be passed to FolderList::SetDrive().
 */
#include "widgets/FolderLists.h"

#include "platform/Paths.h"
#include "testsupport/CodeRaisedBy.h"
#include "testsupport/CurrentFolder.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"
#include "widgets/testing/ListEntries.h"
#include "widgets/testing/Modal.h"

#ifdef __linux__
#include <unistd.h>

#include "testsupport/LoopVolume.h"
#endif

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::CodeRaisedBy;
using testsupport::CurrentFolder;
using testsupport::Touch;
using widgets::testing::Entries;

// The entries that lead from the root down to folder.
std::vector<std::string> PathEntries(const std::string& folder)
{
    const fs::path path = fs::u8path(folder);
    // The root is one entry with its separator, and each further level is a bare name: "/tmp/x"
    // gives "/", "tmp" and "x". The folder is passed without a separator at its end, which would
    // add an empty last name; a root alone gives just one entry.
    std::vector<std::string> entries = {path.root_path().u8string()};
    for (const fs::path& name : path.relative_path())
        entries.push_back(name.u8string());
    return entries;
}

std::vector<std::string> Concat(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// game/data holding three visible sub-folders, a hidden one and a file.
class DirectoryListBoxTest : public ::testing::Test {
protected:
    DirectoryListBoxTest() : data(scratch.Path() + platform::PathDelim + "game" + platform::PathDelim + "data")
    {
        // create_directories also makes "game" and "data" on the way to the first name. The hidden
        // folder and the file below must not turn up among the entries.
        for (const char* name : {"music", "Alpha", "beta", ".hidden"})
            fs::create_directories(fs::u8path(data) / name);
        Touch(data + platform::PathDelim + "x.txt");
    }

    void Open(widgets::FolderList& list)
    {
        list.SetDirectory(data);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    static int RowOf(const widgets::FolderList& list, const std::string& text)
    {
        // Finds the first entry with exactly this text. Path levels stand above the sub-folders,
        // so a level wins over a sub-folder of the same name. If no entry has the text, the result
        // is the number of entries, one past the last row.
        const std::vector<std::string> texts = Entries(list);
        return static_cast<int>(std::find(texts.begin(), texts.end(), text) - texts.begin());
    }

    static QPoint Centre(const widgets::FolderList& list, const std::string& text)
    {
        return list.visualItemRect(list.item(RowOf(list, text))).center();
    }

    static void DoubleClick(widgets::FolderList& list, const std::string& text)
    {
        // A plain click comes first, as with a real mouse, and highlights the entry that the
        // double-click then opens.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Centre(list, text));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, Centre(list, text));
    }

    // Declared before data, whose path is built from it during initialisation.
    testsupport::ScratchFolder scratch;
    std::string data;
};

TEST_F(DirectoryListBoxTest, ShowsThePathFromTheRootThenTheVisibleSubFoldersSortedWithoutCase)
{
    widgets::FolderList list(nullptr, 0, 0, 300, 400);
    // Both separators at the end must disappear from Directory().
    list.SetDirectory(data + platform::PathDelim + platform::PathDelim);

    EXPECT_EQ(list.Directory(), data);
    EXPECT_EQ(Entries(list), Concat(PathEntries(data), {"Alpha", "beta", "music"}));
    // The highlighted row is the open folder itself, the last level of the path. For
    // "/tmp/game/data" that is row 3, with the sub-folders in rows 4 to 6.
    EXPECT_EQ(list.currentRow(), RowOf(list, "data"));
}

TEST_F(DirectoryListBoxTest, StartsOnTheCurrentFolder)
{
    const CurrentFolder inside(data);
    const widgets::FolderList list(nullptr, 0, 0, 300, 400);
    EXPECT_EQ(list.Directory(), data);
}

// The start folder is read when the list first appears, so it shows the folder as it
// is then: still the folder it was created in, whatever the process's current folder
// is by that time.
TEST_F(DirectoryListBoxTest, FirstShowingShowsTheStartFolderAsItIsThen)
{
    // Each case changes the disk between the construction of the list and its first showing. If
    // the folder itself is gone, the path down to it must still be shown, with no sub-folders
    // below.
    const struct {
        const char* change;
        std::function<void(const fs::path&)> apply;
        std::vector<std::string> subFolders;
    } cases[] = {
        {"sub-folders changed",
         [](const fs::path& folder) {
             fs::remove(folder / "beta");
             fs::create_directory(folder / "gamma");
         },
         {"Alpha", "gamma", "music"}},
        {"folder vanished", [](const fs::path& folder) { fs::remove_all(folder); }, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.change);
        // Puts "beta" back, which an earlier round may have removed.
        fs::create_directories(fs::u8path(data) / "beta");
        // An optional lets the list be constructed inside the inner block, while data is the
        // current folder, and still live after that block has ended.
        std::optional<widgets::FolderList> list;
        {
            const CurrentFolder inside(data);
            list.emplace(nullptr, 0, 0, 300, 400);
        }
        row.apply(fs::u8path(data));

        list->show();

        EXPECT_EQ(list->Directory(), data);
        EXPECT_EQ(Entries(*list), Concat(PathEntries(data), row.subFolders));
        EXPECT_EQ(list->currentRow(), RowOf(*list, "data"));
    }
}

TEST_F(DirectoryListBoxTest, DoubleClickOpensWhileASingleClickOnlyHighlights)
{
    widgets::FolderList list(nullptr, 0, 0, 300, 400);
    Open(list);
    const fs::path before = fs::current_path();

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Centre(list, "music"));
    EXPECT_EQ(list.Directory(), data);
    EXPECT_EQ(list.currentItem()->text().toStdString(), "music");

    DoubleClick(list, "music");
    EXPECT_EQ(list.Directory(), data + platform::PathDelim + "music");
    // "music" has no sub-folders, so only the levels of the path remain.
    EXPECT_EQ(Entries(list), PathEntries(data + platform::PathDelim + "music"));

    DoubleClick(list, "game");  // a level of the path leads back up
    EXPECT_EQ(list.Directory(), scratch.Path() + platform::PathDelim + "game");
    EXPECT_EQ(Entries(list), Concat(PathEntries(list.Directory()), {"data"}));
    // Opening folders in the list must not move the process's own current folder.
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(DirectoryListBoxTest, EnterOpensTheHighlightedEntry)
{
    widgets::FolderList list(nullptr, 0, 0, 300, 400);
    Open(list);

    QTest::keyClick(&list, Qt::Key_Down);  // from "data" to its first sub-folder
    EXPECT_EQ(list.Directory(), data);
    QTest::keyClick(&list, Qt::Key_Return);

    EXPECT_EQ(list.Directory(), data + platform::PathDelim + "Alpha");
}

#ifdef __linux__
// A Linux folder's name may hold any bytes: the list shows a stand-in for what is no
// UTF-8, and opening the entry, or a level of the path above it, reaches the folder
// byte for byte.
TEST_F(DirectoryListBoxTest, FoldersWhoseNamesAreNoUtf8AreOpenedByteForByte)
{
    const std::string odd = data + "/caf\xE9";
    const std::string inside = odd + "/m\xFCsic";
    fs::create_directories(inside);
    fs::create_directory(data + "/caf\xC3\xA9");
    widgets::FolderList list(nullptr, 0, 0, 300, 400);
    Open(list);

    // EF BF BD is the UTF-8 form of U+FFFD, the character displayed in place of the byte E9. The
    // click looks for the displayed text, while Directory() must give the byte on disk.
    DoubleClick(list, "caf\xEF\xBF\xBD");
    EXPECT_EQ(list.Directory(), odd);
    DoubleClick(list, "m\xEF\xBF\xBDsic");
    EXPECT_EQ(list.Directory(), inside);
    // The last two levels are written out as displayed, because PathEntries(inside) would give the
    // raw bytes of the names.
    EXPECT_EQ(Entries(list), Concat(PathEntries(data), {"caf\xEF\xBF\xBD", "m\xEF\xBF\xBDsic"}));
    // This time the entry is a level of the path and not a sub-folder, so the levels must keep
    // their exact bytes as well.
    DoubleClick(list, "caf\xEF\xBF\xBD");
    EXPECT_EQ(list.Directory(), odd);
}
#endif

TEST_F(DirectoryListBoxTest, FolderThatCannotBeEnteredRaisesAndTheListStays)
{
    widgets::FolderList list(nullptr, 0, 0, 300, 400);
    list.SetDirectory(data);
    // Taken before the two failures, to compare the whole list and not just the folder's name
    // afterwards.
    const std::vector<std::string> entries = Entries(list);

    EXPECT_EQ(CodeRaisedBy([&] { list.SetDirectory(data + platform::PathDelim + "gone"); }),
              platform::InOutCode::FileNotFound);
    EXPECT_EQ(CodeRaisedBy([&] { list.SetDirectory(data + platform::PathDelim + "x.txt"); }),
              platform::InOutCode::PathNotFound);

    EXPECT_EQ(list.Directory(), data);
    EXPECT_EQ(Entries(list), entries);
}

TEST_F(DirectoryListBoxTest, VanishedFolderOpenedByTheUserIsReportedAndTheListStays)
{
    widgets::FolderList list(nullptr, 0, 0, 300, 400);
    Open(list);
    // Removed behind the list's back: the entry is still displayed and can be double-clicked.
    fs::remove(fs::u8path(data) / "beta");

    // SetDirectory() raises to its caller, but a failure that starts with the user's double-click
    // must end in a modal message, whose text is caught here.
    const widgets::testing::SeenModal report = widgets::testing::WithModal([&] { DoubleClick(list, "beta"); });

    EXPECT_EQ(report.text, "Datei nicht gefunden.");
    EXPECT_EQ(list.Directory(), data);
    // "beta" must still stand directly above "music". Had the entry gone, RowOf() would return the
    // number of entries, which cannot be one less than the row of "music".
    EXPECT_EQ(RowOf(list, "beta"), RowOf(list, "music") - 1);
}

TEST_F(DirectoryListBoxTest, RootKeepsItsSeparator)
{
    widgets::FolderList list(nullptr, 0, 0, 300, 400);
    // Starts below the root, so that the next call really has to change the folder.
    list.SetDirectory(data);
    const std::string root = fs::u8path(data).root_path().u8string();  // "/" or "C:\\"

    list.SetDirectory(root);

    EXPECT_EQ(list.Directory(), root);
    // Needs the root and at least one sub-folder, so that item(0) exists and the loop below has
    // more than the root to look at.
    ASSERT_GT(list.count(), 1);
    EXPECT_EQ(list.item(0)->text().toStdString(), list.Directory());
    EXPECT_EQ(list.currentRow(), 0);
    for (const std::string& text : Entries(list))
        EXPECT_NE(text.front(), '.') << text;
}

#ifdef __linux__
class DrivesTest : public ::testing::Test {
protected:
    // The order of the members matters: root is built from scratch, and volume is mounted on root.
    // Destruction runs the other way round, so the volume goes before the scratch folder.
    DrivesTest() : root(scratch.Path() + platform::PathDelim + "drive"), volume(root) {}

    void SetUp() override
    {
        // The check is in SetUp() because a skip there also keeps the test body from running.
        if (!volume.Mounted())
            GTEST_SKIP() << testsupport::NoLoopVolume;
        // Created once the volume is mounted, so "sub" lies on the volume and not in the folder
        // beneath the mount point.
        fs::create_directory(fs::u8path(root) / "sub");
    }

    testsupport::ScratchFolder scratch;
    std::string root;
    testsupport::LoopVolume volume;
};

// The drives are listed when the list first appears, on the drive of the folder that
// was current when the list was created.
TEST_F(DrivesTest, DriveListHoldsTheRootAndTheMountedVolumesSortedAndStartsOnTheCurrentFolder)
{
    std::optional<widgets::DriveList> shown;
    {
        const CurrentFolder inside(root + platform::PathDelim + "sub");
        shown.emplace(nullptr, 0, 0, 201, 19);
    }
    shown->show();
    const widgets::DriveList& drives = *shown;

    std::vector<std::string> texts;
    for (int index = 0; index < drives.count(); ++index)
        texts.push_back(drives.itemText(index).toStdString());
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    // "/" begins the path of any other mount point and therefore sorts first.
    EXPECT_EQ(texts.front(), "/");
    EXPECT_NE(std::find(texts.begin(), texts.end(), root), texts.end());
    // The start folder lies below both "/" and root; the drive must be the nearer mount point.
    EXPECT_EQ(drives.Drive(), root);
}

// What a test mounts is its own: the process that started the test program, and so
// every other test, does not see it.
TEST_F(DrivesTest, AVolumeMountedHereIsSeenByNoOtherProcess)
{
    const auto lists = [this](const std::string& mountTable) {
        std::ifstream table(mountTable);
        const std::string text{std::istreambuf_iterator<char>(table), std::istreambuf_iterator<char>()};
        // The spaces on both sides make the whole mount point match, so a longer path that merely
        // contains root does not count.
        return text.find(" " + root + " ") != std::string::npos;
    };
    EXPECT_TRUE(lists("/proc/self/mountinfo"));
    // Under /proc, each process has a table of the mounts as it sees them; getppid() picks that of
    // the process that started this one.
    EXPECT_FALSE(lists("/proc/" + std::to_string(::getppid()) + "/mountinfo"));
}

TEST_F(DrivesTest, DriveListReportsEveryChange)
{
    widgets::DriveList drives(nullptr, 0, 0, 201, 19);
    // Gives a known start, and does so before the spy is connected, so this change is not counted.
    drives.SetDrive("/");
    QSignalSpy changes(&drives, &widgets::DriveList::Change);

    drives.SetDrive(root);
    EXPECT_EQ(drives.Drive(), root);
    // Index 0 is "/", the first in sorted order, so this leaves root and is a change. Down then
    // moves to index 1, the third one counted. Unlike the file list's Click, Change is also raised
    // when the program makes the change.
    drives.setCurrentIndex(0);
    QTest::keyClick(&drives, Qt::Key_Down);

    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(drives.currentIndex(), 1);
}

// A drive mounted on a folder whose name is no UTF-8 is shown with a stand-in and
// reached byte for byte.
TEST(OddDriveTest, DriveWhoseNameIsNoUtf8IsGivenByteForByte)
{
    const testsupport::ScratchFolder scratch;
    const std::string root = scratch.Path() + "/caf\xE9";
    testsupport::LoopVolume volume(root);
    if (!volume.Mounted())
        GTEST_SKIP() << testsupport::NoLoopVolume;
    widgets::DriveList drives(nullptr, 0, 0, 201, 19);
    drives.SetDrive(root);
    EXPECT_EQ(drives.Drive(), root);
    EXPECT_EQ(drives.currentText().toStdString(), scratch.Path() + "/caf\xEF\xBF\xBD");

    widgets::FolderList list(nullptr, 0, 0, 300, 400);
    list.SetDrive(drives.Drive());
    EXPECT_EQ(list.Directory(), root);
}

TEST_F(DrivesTest, FolderListMovesToAnotherDrivesRootOnly)
{
    widgets::FolderList list(nullptr, 0, 0, 300, 400);
    const std::string sub = root + platform::PathDelim + "sub";
    list.SetDirectory(sub);

    list.SetDrive(root);  // already on it
    // The list stays in "sub": choosing the drive it is already on must not throw the user back to
    // its root.
    EXPECT_EQ(list.Directory(), sub);

    // Although the path of "sub" also begins with "/", the volume is a drive of its own, so this
    // counts as a move to another one.
    list.SetDrive("/");
    EXPECT_EQ(list.Directory(), "/");

    list.SetDrive(root);
    EXPECT_EQ(list.Directory(), root);
    // "lost+found" is the folder that an ext file system has in its root from the start; "sub"
    // comes from SetUp().
    EXPECT_EQ(Entries(list), Concat(PathEntries(root), {"lost+found", "sub"}));
}

#endif

#ifdef _WIN32
// Windows' drives are its drive letters; the tests take those the system has. The
// list reads them when it first appears.
std::vector<std::string> ShownDriveTexts(widgets::DriveList& drives)
{
    drives.show();
    std::vector<std::string> texts;
    for (int index = 0; index < drives.count(); ++index)
        texts.push_back(drives.itemText(index).toStdString());
    return texts;
}

TEST(WindowsDrivesTest, DriveListHoldsTheDriveRootsSortedAndStartsOnTheCurrentOne)
{
    const std::string current = fs::current_path().root_path().u8string();
    widgets::DriveList drives(nullptr, 0, 0, 201, 19);

    const std::vector<std::string> texts = ShownDriveTexts(drives);
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    // A drive root is exactly three characters, a capital letter followed by a colon and a
    // backslash, such as "C:\". The cast is needed because isupper() is undefined for a negative
    // char.
    for (const std::string& text : texts)
        EXPECT_TRUE(text.size() == 3 && std::isupper(static_cast<unsigned char>(text[0])) && text.substr(1) == ":\\")
            << text;
    EXPECT_NE(std::find(texts.begin(), texts.end(), current), texts.end()) << current;
    EXPECT_EQ(drives.Drive(), current);
}

TEST(WindowsDrivesTest, FolderListMovesToAnotherDrivesRootWrittenWithItsSeparator)
{
    const testsupport::ScratchFolder scratch;
    // Taken from the scratch folder and not from the current folder, because that is where the
    // list is placed below; the two may lie on different drives.
    const std::string current = fs::u8path(scratch.Path()).root_path().u8string();
    widgets::DriveList drives(nullptr, 0, 0, 201, 19);
    const std::vector<std::string> texts = ShownDriveTexts(drives);
    // Takes the first drive that differs from the scratch folder's own. With one drive only there
    // is nowhere to move to, and the test is skipped.
    const auto other = std::find_if(texts.begin(), texts.end(), [&](const std::string& t) { return t != current; });
    if (other == texts.end())
        GTEST_SKIP() << "this system has one drive only";
    widgets::FolderList list(nullptr, 0, 0, 300, 400);
    list.SetDirectory(scratch.Path());

    list.SetDrive(current);  // already on it
    EXPECT_EQ(list.Directory(), scratch.Path());

    list.SetDrive(*other);
    // The new folder must be written like the drive's entry, "D:\" and not "D:", which on Windows
    // means the current folder of that drive.
    EXPECT_EQ(list.Directory(), *other);
    ASSERT_GT(list.count(), 0);
    EXPECT_EQ(list.item(0)->text().toStdString(), *other);
}
#endif

}  // namespace
