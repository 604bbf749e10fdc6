// The names of a folder on Windows: wide names whole, and the codes the file lists
// report for a folder that cannot be entered, as on Linux.

#include "platform/FolderNames.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/InOutError.h"
#include "testsupport/CodeRaisedBy.h"
#include "testsupport/FileBytes.h"

namespace {

namespace fs = std::filesystem;

// Cyrillic, CJK and a music sign: no ANSI code page holds all three.
const std::string Unicode = u8"Трек 曲 ♫";

bool Everything(const std::string&)
{
    return true;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

class FolderNamesWindowsTest : public ::testing::Test {
protected:
    FolderNamesWindowsTest()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  fs::u8path("zmc-names-" + std::to_string(GetCurrentProcessId()) + "-" + test->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / fs::u8path(Unicode + " folder"));
        testsupport::WriteBytes(In(Unicode + ".mus"), "x");
        testsupport::WriteBytes(In("plain.mus"), "x");
    }
    ~FolderNamesWindowsTest() override { fs::remove_all(folder_); }

    std::string In(const std::string& name) const { return (folder_ / fs::u8path(name)).u8string(); }

    fs::path folder_;
};

TEST_F(FolderNamesWindowsTest, GivesFilesOrFoldersByTheirUtf8Names)
{
    EXPECT_EQ(Sorted(platform::FolderNames(folder_.u8string(), platform::EntryKind::File, Everything)),
              (std::vector<std::string>{"plain.mus", Unicode + ".mus"}));
    EXPECT_EQ(platform::FolderNames(folder_.u8string(), platform::EntryKind::Folder, Everything),
              std::vector<std::string>{Unicode + " folder"});
    EXPECT_EQ(platform::FolderNames(folder_.u8string(), platform::EntryKind::File,
                                    [](const std::string& name) { return name == "plain.mus"; }),
              std::vector<std::string>{"plain.mus"});
}

// Files and folders that Windows marks hidden or system are no one's to see in a list;
// asked for every entry, as a lookup by name is, they are there.
TEST_F(FolderNamesWindowsTest, LeavesOutHiddenAndSystemFilesAndFolders)
{
    for (const char* name : {"hidden.mus", "system.mus", "hidden folder"}) {
        if (std::string(name) == "hidden folder")
            fs::create_directory(folder_ / name);
        else
            testsupport::WriteBytes(In(name), "x");
        const DWORD mark = std::string(name) == "system.mus" ? FILE_ATTRIBUTE_SYSTEM : FILE_ATTRIBUTE_HIDDEN;
        ASSERT_TRUE(SetFileAttributesW((folder_ / name).wstring().c_str(), mark));
    }
    EXPECT_EQ(Sorted(platform::FolderNames(folder_.u8string(), platform::EntryKind::File, Everything)),
              (std::vector<std::string>{"plain.mus", Unicode + ".mus"}));
    EXPECT_EQ(platform::FolderNames(folder_.u8string(), platform::EntryKind::Folder, Everything),
              std::vector<std::string>{Unicode + " folder"});
    EXPECT_EQ(platform::FolderNames(folder_.u8string(), platform::EntryKind::Any, Everything).size(), 6u);
}

TEST_F(FolderNamesWindowsTest, AFolderThatCannotBeEnteredRaisesTheCodesOfLinux)
{
    const struct {
        const char* what;
        std::string folder;
        platform::InOutCode expected;
    } cases[] = {
        {"missing", In("missing"), platform::InOutCode::FileNotFound},
        {"missing on the way", In("missing\\folder"), platform::InOutCode::FileNotFound},
        {"a file", In("plain.mus"), platform::InOutCode::PathNotFound},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(testsupport::CodeRaisedBy(
                      [&] { platform::FolderNames(row.folder, platform::EntryKind::File, Everything); }),
                  row.expected);
    }
}

}  // namespace
