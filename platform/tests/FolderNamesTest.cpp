/*
 * Checks how the names in a folder are listed on Linux: by kind of entry, through the caller's
 * filter, and when the folder cannot be read. Before each test the fixture fills a scratch folder
 * with files, a folder, links and a FIFO, and the tests compare what comes back with that set.
 * FolderNames raises a run-time code for a folder it cannot read, where FolderNamesOrNone gives an
 * empty list. Tests that need a refused folder create it first and change user afterwards, and are
 * skipped if the change fails.
 */
#include "platform/FolderNames.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/InOutError.h"
#include "testsupport/CodeRaisedBy.h"
#include "testsupport/ScratchFolder.h"
#include "testsupport/Unprivileged.h"

namespace {

// The system lists a folder in no fixed order, so results are sorted before they are compared. The
// list is taken by value, which leaves the caller's own untouched.
std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// A filter that accepts each name, so that only the kind of entry decides what is listed.
bool Everything(const std::string&)
{
    return true;
}

class FolderNamesTest : public ::testing::Test {
protected:
    // A folder with one entry of each kind the system has, its names in bytes no text
    // routine would carry through unharmed.
    void SetUp() override
    {
        std::ofstream(scratch_.In("file.mus")).put('x');
        // Opening the stream creates an empty file, and the temporary closes it at the end of the
        // statement.
        std::ofstream(scratch_.In("bad \xFF\xFE name"));
        ASSERT_EQ(::mkdir(scratch_.In("folder").c_str(), 0755), 0);
        ASSERT_EQ(::symlink("file.mus", scratch_.In("link to file").c_str()), 0);
        ASSERT_EQ(::symlink("folder", scratch_.In("link to folder").c_str()), 0);
        ASSERT_EQ(::symlink("nowhere", scratch_.In("dangling").c_str()), 0);
        ASSERT_EQ(::mkfifo(scratch_.In("fifo.mus").c_str(), 0644), 0);
        std::ofstream(scratch_.In(".hidden"));
    }

    testsupport::ScratchFolder scratch_;
};

TEST_F(FolderNamesTest, GivesFilesOrFoldersAsStoredWithLinksAsWhatTheyPointTo)
{
    // A leading dot does not hide a file here. The dangling link and the FIFO are in neither list,
    // being neither a regular file nor a folder.
    EXPECT_EQ(Sorted(platform::FolderNames(scratch_.Path(), platform::EntryKind::File, Everything)),
              (std::vector<std::string>{".hidden", "bad \xFF\xFE name", "file.mus", "link to file"}));
    EXPECT_EQ(Sorted(platform::FolderNames(scratch_.Path(), platform::EntryKind::Folder, Everything)),
              (std::vector<std::string>{"folder", "link to folder"}));
}

// A lookup by name finds whatever holds the name: a link that leads nowhere, a FIFO.
TEST_F(FolderNamesTest, GivesEveryEntryAsItselfWhenAnyKindIsAsked)
{
    const std::vector<std::string> every = {".hidden", "bad \xFF\xFE name", "dangling",      "fifo.mus", "file.mus",
                                            "folder",  "link to file",      "link to folder"};
    EXPECT_EQ(Sorted(platform::FolderNames(scratch_.Path(), platform::EntryKind::Any, Everything)), every);
    EXPECT_EQ(Sorted(platform::FolderNamesOrNone(scratch_.Path(), platform::EntryKind::Any, Everything)), every);
}

TEST_F(FolderNamesTest, AsksAboutEveryNameButTheFolderAndItsParent)
{
    std::vector<std::string> asked;
    const std::vector<std::string> names =
        platform::FolderNames(scratch_.Path(), platform::EntryKind::File, [&asked](const std::string& name) {
            // Recording each name shows that the filter is asked before the kind is applied:
            // "folder" is asked about although only files are wanted, and "fifo.mus" passes the
            // filter but is still left out.
            asked.push_back(name);
            return name.find(".mus") != std::string::npos;
        });
    EXPECT_EQ(names, std::vector<std::string>{"file.mus"}) << "a FIFO is no regular file";
    // The list keeps repeats, so a name asked about twice would fail here, as would "." or "..".
    EXPECT_EQ(Sorted(asked), (std::vector<std::string>{".hidden", "bad \xFF\xFE name", "dangling", "fifo.mus",
                                                       "file.mus", "folder", "link to file", "link to folder"}));
}

// ENOENT, ENOTDIR and EACCES, each raised under the run-time code the report shows for it.
TEST_F(FolderNamesTest, AFolderThatCannotBeReadRaisesTheCodeOfTheSystemsError)
{
    const struct {
        const char* what;
        std::string folder;
        platform::InOutCode expected;
    } cases[] = {
        {"missing", scratch_.In("missing"), platform::InOutCode::FileNotFound},
        {"missing on the way", scratch_.In("missing/folder"), platform::InOutCode::FileNotFound},
        {"a file", scratch_.In("file.mus"), platform::InOutCode::PathNotFound},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(testsupport::CodeRaisedBy(
                      [&] { platform::FolderNames(row.folder, platform::EntryKind::File, Everything); }),
                  row.expected);
    }

    // Made here and not in SetUp, where it would turn up in the lists the other tests expect.
    // Permission bits do not stop root, so the check needs the change of user below.
    ASSERT_EQ(::mkdir(scratch_.In("closed").c_str(), 0), 0);
    const testsupport::AsNobody nobody;
    if (!nobody.Active())
        GTEST_SKIP() << testsupport::NoDroppingRoot << ": " << nobody.Error();
    EXPECT_EQ(testsupport::CodeRaisedBy(
                  [&] { platform::FolderNames(scratch_.In("closed"), platform::EntryKind::Folder, Everything); }),
              platform::InOutCode::AccessDenied);
}

// A caller that goes on without the names gets none, whatever stood in the way.
TEST_F(FolderNamesTest, AFolderThatCannotBeReadGivesNoNamesWhereNoneWillDo)
{
    for (const std::string& folder : {scratch_.In("missing"), scratch_.In("file.mus")})
        EXPECT_TRUE(platform::FolderNamesOrNone(folder, platform::EntryKind::Any, Everything).empty()) << folder;

    // Mode 0300 lets the owner create entries but not list them, so the file can be put inside
    // even when the test does not run as root.
    ASSERT_EQ(::mkdir(scratch_.In("closed").c_str(), 0300), 0);
    std::ofstream(scratch_.In("closed/tovi.mus")).put('x');
    const testsupport::AsNobody nobody;
    if (!nobody.Active())
        GTEST_SKIP() << testsupport::NoDroppingRoot << ": " << nobody.Error();
    // The folder does hold a name, so an empty result comes from the refusal and not from an empty
    // folder.
    EXPECT_TRUE(platform::FolderNamesOrNone(scratch_.In("closed"), platform::EntryKind::Any, Everything).empty());
}

}  // namespace
