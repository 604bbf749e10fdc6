// The file services besides the copies: which names are files, and which name one
// file entry or one folder.

#include "platform/FileServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "testsupport/AllEntryNames.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::WriteBytes;

class FileServicesTest : public ::testing::Test {
protected:
    std::string In(const std::string& name) const { return scratch_.In(name); }

    testsupport::ScratchFolder scratch_;
};

TEST_F(FileServicesTest, FileExistsOnlyForRegularFiles)
{
    WriteBytes(In("track.mus"), "x");
    fs::create_directory(In("folder.mus"));
    fs::create_symlink(In("track.mus"), In("link.mus"));
    fs::create_symlink(In("gone.mus"), In("dangling.mus"));

    EXPECT_TRUE(platform::FileExists(In("track.mus")));
    EXPECT_TRUE(platform::FileExists(In("link.mus")));
    EXPECT_FALSE(platform::FileExists(In("folder.mus")));
    EXPECT_FALSE(platform::FileExists(In("gone.mus")));
    EXPECT_FALSE(platform::FileExists(In("dangling.mus")));
    EXPECT_FALSE(platform::FileExists(""));
}

TEST_F(FileServicesTest, SameFileEntryFollowsLinksButTellsHardLinksApart)
{
    WriteBytes(In("track.mus"), "x");
    WriteBytes(In("other.mus"), "x");
    fs::create_directory(In("sub"));
    fs::create_symlink(In("track.mus"), In("absolute.bak"));
    fs::create_symlink("track.mus", In("relative.bak"));
    fs::create_symlink("absolute.bak", In("chained.bak"));
    fs::create_symlink("../track.mus", In("sub/up.bak"));
    fs::create_hard_link(In("track.mus"), In("hard.bak"));
    fs::create_symlink("gone.mus", In("dangling.bak"));

    const struct {
        std::string first;
        bool same;
    } cases[] = {
        {In("track.mus"), true},    {In("sub/../track.mus"), true}, {In("absolute.bak"), true},
        {In("relative.bak"), true}, {In("chained.bak"), true},      {In("sub/up.bak"), true},
        {In("hard.bak"), false},    {In("other.mus"), false},       {In("dangling.bak"), false},
        {In("gone.mus"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::SameFileEntry(c.first, In("track.mus")), c.same) << c.first;
    EXPECT_FALSE(platform::SameFileEntry(In("gone.mus"), In("gone.mus")));
}

TEST_F(FileServicesTest, SameFolderIsOneDeviceAndInodeOrTheSameBytes)
{
    fs::create_directories(In("music/sub"));
    fs::create_directory(In("other"));
    fs::create_directory_symlink(In("music"), In("link"));
    WriteBytes(In("music/track.mus"), "x");

    const struct {
        std::string left;
        std::string right;
        bool same;
    } cases[] = {
        {In("music"), In("music"), true},
        {In("link"), In("music"), true},
        {In("music/sub/.."), In("music"), true},
        {In("other"), In("music"), false},
        {In("music/sub"), In("music"), false},
        {In("gone"), In("gone"), true},  // the same bytes, whatever they lead to
        {In("gone"), In("music"), false},
        {In("music"), In("gone"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::SameFolder(c.left, c.right), c.same) << c.left << " and " << c.right;
}

}  // namespace
