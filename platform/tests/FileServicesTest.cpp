// The file services besides the copies: which names are files, and which name one
// file entry or one folder.

#include "platform/FileServices.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "testsupport/AllEntryNames.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ScratchFolder.h"
#include "testsupport/Unprivileged.h"

namespace {

namespace fs = std::filesystem;

using testsupport::WriteBytes;

// GoogleTest builds a new fixture for each test, so each starts with its own scratch folder object
// and the tests can use the same file names.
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
    // gone.mus is never created, so this link leads nowhere.
    fs::create_symlink(In("gone.mus"), In("dangling.mus"));

    EXPECT_TRUE(platform::FileExists(In("track.mus")));
    EXPECT_TRUE(platform::FileExists(In("link.mus")));
    // The name ends like a track, so only the kind of the entry can rule it out.
    EXPECT_FALSE(platform::FileExists(In("folder.mus")));
    EXPECT_FALSE(platform::FileExists(In("gone.mus")));
    EXPECT_FALSE(platform::FileExists(In("dangling.mus")));
    EXPECT_FALSE(platform::FileExists(""));
}

// What a copy from the file would meet on opening it, said before any copy is tried.
TEST_F(FileServicesTest, ReadErrorSaysWhatKeepsAFileFromBeingRead)
{
    WriteBytes(In("track.mus"), "x");
    fs::create_directory(In("folder.mus"));
    fs::create_symlink(In("track.mus"), In("link.mus"));
    fs::create_symlink(In("gone.mus"), In("dangling.mus"));
    ASSERT_EQ(::mkfifo(In("fifo.mus").c_str(), 0644), 0);
    // No error comes back as an empty optional; turning it into a word lets readable and refused
    // paths be compared in the same way.
    const auto reason = [](const std::string& path) {
        const std::optional<platform::FileError> error = platform::ReadError(path);
        return error ? error->Reason() : "readable";
    };

    EXPECT_EQ(reason(In("track.mus")), "readable");
    EXPECT_EQ(reason(In("link.mus")), "readable");
    EXPECT_EQ(reason(In("gone.mus")), "file not found");
    EXPECT_EQ(reason(In("dangling.mus")), "file not found");
    EXPECT_EQ(reason(In("folder.mus")), "not a regular file");
    // Opening a FIFO for reading normally waits for a writer, so a check that opened it that way
    // would hang the test rather than fail it.
    EXPECT_EQ(reason(In("fifo.mus")), "not a regular file") << "a FIFO without a writer is refused at once";
    // A device can be opened and read without end, so being able to open a path is not enough to
    // call it readable.
    EXPECT_EQ(reason("/dev/zero"), "not a regular file");

    // Mode 0600 shuts out everyone but the owner and root. It is set before the change of user, as
    // only those two may change a file's mode.
    fs::permissions(In("track.mus"), fs::perms(0600));
    const testsupport::AsNobody nobody;
    if (!nobody.Active())
        GTEST_SKIP() << testsupport::NoDroppingRoot << ": " << nobody.Error();
    EXPECT_EQ(reason(In("track.mus")), "access denied");
}

// A hard link is the file itself under another name: whatever writes the file in
// place writes both. A symbolic link only leads there.
TEST_F(FileServicesTest, IdentityFollowsSymbolicLinksAndIsSharedByHardLinks)
{
    WriteBytes(In("track.mus"), "x");
    // The same content as track.mus, so an identity drawn from the content would wrongly match.
    WriteBytes(In("other.mus"), "x");
    fs::create_directory(In("sub"));
    fs::create_symlink(In("track.mus"), In("absolute.bak"));
    // The system resolves a relative target from the folder that holds the link, not from the
    // working folder; that is why the link in sub needs "../".
    fs::create_symlink("track.mus", In("relative.bak"));
    fs::create_symlink("absolute.bak", In("chained.bak"));
    fs::create_symlink("../track.mus", In("sub/up.bak"));
    fs::create_hard_link(In("track.mus"), In("hard.bak"));
    fs::create_symlink("gone.mus", In("dangling.bak"));

    const std::optional<platform::FileIdentity> track = platform::IdentityOf(In("track.mus"));
    // Two empty optionals compare equal, so without this stop an empty identity would match the
    // rows for dangling.bak and gone.mus.
    ASSERT_TRUE(track.has_value());
    const struct {
        std::string name;
        bool same;
        // This asks about the name itself, not where it leads: dangling.bak counts as a link
        // although it has no identity, and hard.bak does not although it shares one.
        bool link;
    } cases[] = {
        {In("track.mus"), true, false},    {In("sub/../track.mus"), true, false}, {In("absolute.bak"), true, true},
        {In("relative.bak"), true, true},  {In("chained.bak"), true, true},       {In("sub/up.bak"), true, true},
        {In("hard.bak"), true, false},     {In("other.mus"), false, false},       {In("sub"), false, false},
        {In("dangling.bak"), false, true}, {In("gone.mus"), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::IdentityOf(c.name) == track, c.same) << c.name;
        EXPECT_EQ(platform::IsSymbolicLink(c.name), c.link) << c.name;
    }
    // The loop shows only that these differ from the track; here they must have no identity at
    // all, while other.mus must have one of its own.
    EXPECT_FALSE(platform::IdentityOf(In("dangling.bak")).has_value());
    EXPECT_FALSE(platform::IdentityOf(In("gone.mus")).has_value());
    EXPECT_TRUE(platform::IdentityOf(In("other.mus")).has_value());
}

TEST_F(FileServicesTest, SameFolderIsOneDeviceAndInodeOrTheSameBytes)
{
    fs::create_directories(In("music/sub"));
    fs::create_directory(In("other"));
    fs::create_directory_symlink(In("music"), In("link"));
    WriteBytes(In("music/track.mus"), "x");

    // Both halves of the rule are needed. "link" and "music" differ in bytes and match only by
    // device and inode, while "gone" has no inode and can match only by its bytes. With one side
    // missing, the answer is false.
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
