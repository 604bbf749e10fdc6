/*
 * Exercises the file-existence check, the two copy functions and the wording of failures on real
 * files in a scratch folder. Tests on the fixture build their files there, call the rtl functions,
 * then compare contents and, for copies, the full set of names, so that a leftover temporary file
 * makes them fail. Tests written with TEST_P run once per combination of copy ways, which the
 * fixture holds narrowed while the test body runs. The others run once.
 */
#include "rtl/FileServices.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "rtl/LinuxCopyWays.h"
#include "testsupport/CurrentFolder.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FolderNames.h"
#include "testsupport/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Bytes no text routine would carry through unharmed: NULs, high bytes, and more
// than one buffer's worth.
std::string BinaryContent(std::size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    // 131 is odd, so the first term alone repeats every 256 bytes; i / 997 breaks that period, so
    // that blocks swapped or repeated by a copy show up. With seed 0, byte 0 is 0 and byte 1024 is
    // 1.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + seed * 7 + i / 997) & 0xFF);
    return bytes;
}

// The name sets the tests expect are complete, so they count on scratch_ holding nothing but what
// the test itself put there.
class FileServicesTest : public ::testing::Test {
protected:
    std::string In(const std::string& name) const { return scratch_.In(name); }
    std::set<std::string> Names() const { return testsupport::FolderNames(scratch_.Path()); }

    testsupport::ScratchFolder scratch_;
};

// The copy tests run once for each set of ways a copy may take, so that the
// fallbacks run too, which the file systems here rarely need.
class CopyTest : public FileServicesTest, public ::testing::WithParamInterface<rtl::CopyWays> {
protected:
    // Built after the base's scratch_ and destroyed before it, so the narrowing covers the whole
    // test body.
    const rtl::NarrowedCopyWays ways_{GetParam()};
};

// GoogleTest wants distinct names of letters, digits and underscores; two independent halves give
// four, {true, false} becoming "InKernelLink".
std::string WaysName(const ::testing::TestParamInfo<rtl::CopyWays>& ways)
{
    return std::string(ways.param.inKernel ? "InKernel" : "ReadWrite") +
           (ways.param.renameNoReplace ? "RenameNoReplace" : "Link");
}

INSTANTIATE_TEST_SUITE_P(EveryWay, CopyTest,
                         ::testing::Values(rtl::CopyWays{true, true}, rtl::CopyWays{false, true},
                                           rtl::CopyWays{true, false}, rtl::CopyWays{false, false}),
                         WaysName);

TEST(FileResultTest, SystemErrorsBecomePlainReasons)
{
    struct Case {
        int systemError;
        std::string reason;
    };
    // EIO and EMFILE stand for errors without a plain wording; their expected text comes from
    // strerror itself, so the test does not depend on the C library's phrasing.
    const std::vector<Case> cases = {
        {ENOENT, "file not found"},  {ENOTDIR, "path not found"}, {EACCES, "access denied"},
        {EPERM, "access denied"},    {EROFS, "access denied"},    {ENOSPC, "disk full"},
        {EDQUOT, "disk full"},       {EEXIST, "file exists"},     {EIO, std::strerror(EIO)},
        {EMFILE, std::strerror(EMFILE)},
    };
    for (const Case& c : cases) {
        const rtl::FileResult result = rtl::FileResult::FromSystemError(c.systemError);
        EXPECT_FALSE(result) << c.systemError;
        EXPECT_EQ(result.reason, c.reason) << c.systemError;
    }
    EXPECT_TRUE(rtl::FileResult::Success());
    EXPECT_FALSE(rtl::FileResult::NotFound());
    EXPECT_EQ(rtl::FileResult::NotFound().reason, "file not found");
}

TEST_F(FileServicesTest, FileExistsOnlyForRegularFiles)
{
    WriteBytes(In("track.mus"), "x");
    fs::create_directory(In("folder.mus"));
    fs::create_symlink(In("track.mus"), In("link.mus"));
    // gone.mus is never created, so this link has a name in the folder but leads nowhere. Links
    // are judged by what they lead to: link.mus counts as a file, this one does not.
    fs::create_symlink(In("gone.mus"), In("dangling.mus"));

    EXPECT_TRUE(rtl::FileExists(In("track.mus")));
    EXPECT_TRUE(rtl::FileExists(In("link.mus")));
    EXPECT_FALSE(rtl::FileExists(In("folder.mus")));
    EXPECT_FALSE(rtl::FileExists(In("gone.mus")));
    EXPECT_FALSE(rtl::FileExists(In("dangling.mus")));
    EXPECT_FALSE(rtl::FileExists(""));
}

TEST_P(CopyTest, CopiesAreExactWritableAndLeaveNoTemporaryFile)
{
    // An empty file, a single byte, and enough bytes to need several rounds of a read and write
    // loop.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{200000}}) {
        SCOPED_TRACE(size);
        const std::string content = BinaryContent(size, static_cast<unsigned>(size));
        WriteBytes(In("source"), content);
        // The read-only source shows that its mode is not carried over: the copies must come out
        // as 0644, not 0400.
        fs::permissions(In("source"), fs::perms::owner_read);

        ASSERT_TRUE(rtl::CopyFileNoReplace(In("source"), In("fresh")));
        ASSERT_TRUE(rtl::CopyFileReplace(In("source"), In("replaced")));
        for (const char* copy : {"fresh", "replaced"}) {
            EXPECT_EQ(ReadBytes(In(copy)), content) << copy;
            EXPECT_EQ(fs::status(In(copy)).permissions(), fs::perms(0644)) << copy;
        }
        EXPECT_EQ(Names(), (std::set<std::string>{"source", "fresh", "replaced"}));
        // The next round writes source anew and needs fresh to be absent, or CopyFileNoReplace
        // would refuse. The file replaced stays, so from the second round on CopyFileReplace meets
        // an existing target.
        fs::remove(In("source"));
        fs::remove(In("fresh"));
    }
}

TEST_P(CopyTest, CopyFileNoReplaceRefusesAnExistingTarget)
{
    WriteBytes(In("source"), "new");
    WriteBytes(In("target"), "old");
    fs::create_directory(In("folder"));

    const rtl::FileResult onFile = rtl::CopyFileNoReplace(In("source"), In("target"));
    EXPECT_FALSE(onFile);
    EXPECT_EQ(onFile.reason, "file exists");
    EXPECT_EQ(ReadBytes(In("target")), "old");
    // A folder holding the name counts as an existing target too, and gets the same reason.
    EXPECT_EQ(rtl::CopyFileNoReplace(In("source"), In("folder")).reason, "file exists");
    EXPECT_EQ(Names(), (std::set<std::string>{"source", "target", "folder"}));
}

TEST_P(CopyTest, CopyFileReplaceSwapsInANewFileSoReadersOfTheOldOneAreUndisturbed)
{
    WriteBytes(In("source"), "new content");
    WriteBytes(In("target"), "old content");
    // A rename needs write permission on the folder, not on the file it displaces, so a read-only
    // target must not stop the copy.
    fs::permissions(In("target"), fs::perms::owner_read);
    // Opened before the copy, this stream stays tied to the old file even after its name has
    // passed to the new one.
    std::ifstream reader(In("target"), std::ios::binary);

    ASSERT_TRUE(rtl::CopyFileReplace(In("source"), In("target")));
    EXPECT_EQ(ReadBytes(In("target")), "new content");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()), "old content")
        << "the target must be replaced by a rename, never rewritten in place";
}

TEST_P(CopyTest, FailedCopiesLeaveTheTargetAsItWasAndNoTemporaryFile)
{
    WriteBytes(In("target"), "old");
    fs::create_directory(In("folder"));
    struct Case {
        std::string source;
        std::string target;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {In("missing"), In("target"), "file not found"},         // source not there
        {In("folder"), In("target"), "access denied"},           // source is a folder
        {In("target"), In("nowhere/target"), "file not found"},  // target folder not there
        {In("target/inside"), In("copy"), "path not found"},     // a file used as a folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " -> " + c.target);
        EXPECT_EQ(rtl::CopyFileReplace(c.source, c.target).reason, c.reason);
        // The suffix gives a name that is not taken, so "file exists" cannot hide the reason the
        // case is about.
        EXPECT_EQ(rtl::CopyFileNoReplace(c.source, c.target + ".new").reason, c.reason);
        EXPECT_EQ(ReadBytes(In("target")), "old");
        EXPECT_EQ(Names(), (std::set<std::string>{"target", "folder"}));
    }
}

TEST_F(FileServicesTest, AFifoAsSourceIsRefusedWithoutWaitingForAWriter)
{
    const std::string fifo = In("pipe.mus");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // Opening a FIFO for reading normally blocks until a writer comes, so the copies run on a
    // thread of their own while the test keeps the time.
    auto copying = std::async(std::launch::async, [this, &fifo] {
        return std::vector<std::string>{rtl::CopyFileReplace(fifo, In("track.mus")).reason,
                                        rtl::CopyFileNoReplace(fifo, In("track.bak")).reason};
    });
    // A writer that comes and goes lets a blocked copy go, so that the test fails
    // instead of hanging; it is only opened once the copies had ample time.
    while (copying.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "copying from a FIFO waited for a writer";
        // With O_NONBLOCK this open fails at once when nobody is reading, rather than blocking the
        // test as well. Each of the two copies may need releasing, hence the loop.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    EXPECT_EQ(copying.get(), (std::vector<std::string>{"access denied", "access denied"}));
    // Neither refused copy may leave a target or a temporary file beside the pipe.
    EXPECT_EQ(Names(), std::set<std::string>{"pipe.mus"});
}

TEST_P(CopyTest, RelativeNamesCopyWithinTheCurrentFolder)
{
    bool copied = false;
    {
        // The folder change ends with this block, so the checks below look through the scratch
        // folder's own path and prove where the copy landed.
        const testsupport::CurrentFolder inFolder(scratch_.Path());
        WriteBytes("source", "relative");
        copied = static_cast<bool>(rtl::CopyFileNoReplace("source", "target"));
    }

    EXPECT_TRUE(copied);
    EXPECT_EQ(ReadBytes(In("target")), "relative");
    EXPECT_EQ(Names(), (std::set<std::string>{"source", "target"}));
}

}  // namespace
