// The copy through a temporary file on Linux: exact, in place in one step, never
// partial, and each refusal named. The copy tests run once for each set of ways a
// copy may take, so that the fallbacks run too, which the file systems here rarely
// need; the rest go through the program's own calls, which offer every way.

#include "platform/AtomicCopyLinux.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FailedCopies.h"
#include "platform/FileHandle.h"
#include "platform/FileServices.h"
#include "testsupport/AllEntryNames.h"
#include "testsupport/CopyOutcome.h"
#include "testsupport/CurrentFolder.h"
#include "testsupport/FileBytes.h"
#include "testsupport/Immutable.h"
#include "testsupport/RefusedOwnership.h"
#include "testsupport/ScratchFolder.h"
#include "testsupport/Unprivileged.h"

namespace {

namespace fs = std::filesystem;

using platform::native::CopyWays;
using platform::native::Placement;

using testsupport::Copied;
using testsupport::ReadBytes;
using testsupport::ReasonOf;
using testsupport::WriteBytes;

// Bytes no text routine would carry through unharmed: NULs, high bytes, and more
// than one buffer's worth.
std::string BinaryContent(std::size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + seed * 7 + i / 997) & 0xFF);
    return bytes;
}

class AtomicCopyTest : public ::testing::Test {
protected:
    std::string In(const std::string& name) const { return scratch_.In(name); }
    std::set<std::string> Names() const { return testsupport::AllEntryNames(scratch_.Path()); }

    testsupport::ScratchFolder scratch_;
};

// The copies of CopyFileNoReplace and CopyFileReplace, narrowed to the ways of the
// test's parameter.
class CopyTest : public AtomicCopyTest, public ::testing::WithParamInterface<CopyWays> {
protected:
    std::optional<platform::FileError> CopyNoReplace(const std::string& source, const std::string& target) const
    {
        return platform::native::CopyThroughTemporary(source, target, Placement::NoReplace, GetParam());
    }
    std::optional<platform::FileError> CopyReplace(const std::string& source, const std::string& target) const
    {
        return platform::native::CopyThroughTemporary(source, target, Placement::Replace, GetParam());
    }
};

std::string WaysName(const ::testing::TestParamInfo<CopyWays>& ways)
{
    return std::string(ways.param.inKernel ? "InKernel" : "ReadWrite") +
           (ways.param.unnamedTemporary ? "Unnamed" : "Named") +
           (ways.param.renameNoReplace ? "RenameNoReplace" : "Link");
}

// Every way on; each fallback alone; every fallback at once. A link stands in for
// the no-replace rename only where the new file has a name of its own.
INSTANTIATE_TEST_SUITE_P(EveryWay, CopyTest,
                         ::testing::Values(CopyWays{true, true, true}, CopyWays{false, true, true},
                                           CopyWays{true, true, false}, CopyWays{true, false, false},
                                           CopyWays{false, false, false}),
                         WaysName);

mode_t ModeOf(const std::string& path)
{
    struct stat state {};
    return ::stat(path.c_str(), &state) == 0 ? state.st_mode & 07777 : 0;
}

// Whether the folder's file system makes files without a name (O_TMPFILE).
bool HasUnnamedFiles(const std::string& folder)
{
    const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed < 0)
        return false;
    ::close(unnamed);
    return true;
}

// Runs work in a child process and returns its exit status; work returns the
// child's exit code.
int ExitStatusOfChild(const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
TEST_P(CopyTest, CopiesAreExactAndLeaveNoTemporaryFile)
{
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{200000}}) {
        SCOPED_TRACE(size);
        const std::string content = BinaryContent(size, static_cast<unsigned>(size));
        WriteBytes(In("source"), content);

        ASSERT_TRUE(Copied(CopyNoReplace(In("source"), In("fresh"))));
        ASSERT_TRUE(Copied(CopyReplace(In("source"), In("replaced"))));
        for (const char* copy : {"fresh", "replaced"})
            EXPECT_EQ(ReadBytes(In(copy)), content) << copy;
        EXPECT_EQ(Names(), (std::set<std::string>{"source", "fresh", "replaced"}));
        fs::remove(In("source"));
        fs::remove(In("fresh"));
    }
}

// A file that delivers more bytes than its size said when it was opened stands for
// one that is still being written: the copy ends where the size said.
TEST_P(CopyTest, ACopyTakesNoMoreThanTheSizeTheSourceHadWhenItWasOpened)
{
    const std::string growing = "/proc/self/status";
    struct stat state {};
    std::ifstream content(growing);
    const bool hasContent = content.peek() != std::ifstream::traits_type::eof();
    if (::stat(growing.c_str(), &state) != 0 || state.st_size != 0 || !hasContent)
        GTEST_SKIP() << growing << " is not a file of size 0 with content here";

    ASSERT_TRUE(Copied(CopyNoReplace(growing, In("fresh"))));
    ASSERT_TRUE(Copied(CopyReplace(growing, In("replaced"))));
    EXPECT_EQ(ReadBytes(In("fresh")), "");
    EXPECT_EQ(ReadBytes(In("replaced")), "");
}

// Paths the target's name fits in, but no longer name: near the system's limit on
// a path's length.
TEST_P(CopyTest, CopiesFitWhereverTheTargetsNameFits)
{
    const std::string target = "track.mus";
    constexpr std::size_t PathLimit = PATH_MAX - 1;
    std::string folder = scratch_.Path();
    std::size_t remaining = PathLimit - (folder.size() + 1 + target.size());
    while (remaining > 0) {
        // Each folder costs its name and a separator; the last takes what is left.
        const std::size_t name = remaining - 1 <= 200 ? remaining - 1 : std::min<std::size_t>(200, remaining - 3);
        folder += "/" + std::string(name, 'f');
        remaining -= name + 1;
    }
    fs::create_directories(folder);
    ASSERT_EQ((folder + "/" + target).size(), PathLimit);
    WriteBytes(In("source"), "near the limit");

    EXPECT_TRUE(Copied(CopyNoReplace(In("source"), folder + "/" + target)));
    WriteBytes(In("source"), "replaced near the limit");
    EXPECT_TRUE(Copied(CopyReplace(In("source"), folder + "/" + target)));
    EXPECT_EQ(ReadBytes(folder + "/" + target), "replaced near the limit");
    EXPECT_EQ(testsupport::AllEntryNames(folder), std::set<std::string>{target});
}

TEST_P(CopyTest, ABackupCopyTakesItsSourcesBitsAndAReplacingCopyThoseOfTheFileItReplaces)
{
    const struct {
        mode_t source;
        mode_t target;
    } cases[] = {{0600, 0640}, {0400, 0600}, {0644, 0444}, {0755, 0700}, {0640, 0664}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " over " + std::to_string(c.target));
        WriteBytes(In("source"), "new");
        ::chmod(In("source").c_str(), c.source);
        WriteBytes(In("target"), "old");
        ::chmod(In("target").c_str(), c.target);

        ASSERT_TRUE(Copied(CopyNoReplace(In("source"), In("fresh"))));
        ASSERT_TRUE(Copied(CopyReplace(In("source"), In("target"))));
        ASSERT_TRUE(Copied(CopyReplace(In("source"), In("new"))));
        EXPECT_EQ(ModeOf(In("fresh")), c.source);
        EXPECT_EQ(ModeOf(In("target")), c.target);
        EXPECT_EQ(ModeOf(In("new")), mode_t{0644}) << "nothing replaced, ordinary bits";
        for (const char* name : {"source", "fresh", "target", "new"})
            fs::remove(In(name));
    }
}

TEST_P(CopyTest, AReplacingCopyKeepsTheOwnerOfTheFileItReplaces)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root gives a file to another owner";
    constexpr uid_t Nobody = 65534;
    constexpr gid_t NoGroup = 65534;
    WriteBytes(In("source"), "new");
    WriteBytes(In("target"), "old");
    ASSERT_EQ(::chown(In("target").c_str(), Nobody, NoGroup), 0) << std::strerror(errno);

    ASSERT_TRUE(Copied(CopyReplace(In("source"), In("target"))));
    struct stat state {};
    ASSERT_EQ(::stat(In("target").c_str(), &state), 0);
    EXPECT_EQ(state.st_uid, Nobody);
    EXPECT_EQ(state.st_gid, NoGroup);
    EXPECT_EQ(ReadBytes(In("target")), "new");
}

// Where the file system cannot store owners or bits the copy is good all the same.
TEST_P(CopyTest, CopiesWhoseBitsCannotBeSetSucceed)
{
    WriteBytes(In("source"), "new");
    WriteBytes(In("target"), "old");
    const int status = ExitStatusOfChild([this] {
        if (!testsupport::RefuseOwnershipChanges())
            return 99;
        const bool fresh = !CopyNoReplace(In("source"), In("fresh"));
        const bool replaced = !CopyReplace(In("source"), In("target"));
        return (fresh ? 0 : 1) | (replaced ? 0 : 2);
    });
    if (status == 99)
        GTEST_SKIP() << "cannot filter system calls here";
    EXPECT_EQ(status, 0) << "1: the backup copy failed, 2: the replacing copy failed";
    EXPECT_EQ(ReadBytes(In("fresh")), "new");
    EXPECT_EQ(ReadBytes(In("target")), "new");
    EXPECT_EQ(Names(), (std::set<std::string>{"source", "fresh", "target"}));
}

TEST_P(CopyTest, CopyFileNoReplaceRefusesAnExistingTarget)
{
    WriteBytes(In("source"), "new");
    WriteBytes(In("target"), "old");
    fs::create_directory(In("folder"));

    fs::create_symlink("target", In("link"));
    fs::create_symlink("gone", In("dangling"));
    fs::create_symlink("loop", In("loop"));
    ASSERT_EQ(::mkfifo(In("pipe").c_str(), 0600), 0);

    const std::optional<platform::FileError> onFile = CopyNoReplace(In("source"), In("target"));
    EXPECT_FALSE(Copied(onFile));
    EXPECT_EQ(ReasonOf(onFile), "file exists");
    const std::pair<const char*, const char*> inTheWay[] = {
        {"link", "file exists"},     {"folder", "not a regular file"}, {"pipe", "not a regular file"},
        {"dangling", "broken link"}, {"loop", "broken link"},
    };
    for (const auto& [name, reason] : inTheWay)
        EXPECT_EQ(ReasonOf(CopyNoReplace(In("source"), In(name))), reason) << name;
    EXPECT_EQ(ReadBytes(In("target")), "old");
    EXPECT_EQ(Names(), (std::set<std::string>{"source", "target", "folder", "link", "dangling", "loop", "pipe"}));
}

TEST_P(CopyTest, CopyFileReplaceSwapsInANewFileSoReadersOfTheOldOneAreUndisturbed)
{
    WriteBytes(In("source"), "new content");
    WriteBytes(In("target"), "old content");
    fs::permissions(In("target"), fs::perms::owner_read);
    std::ifstream reader(In("target"), std::ios::binary);

    ASSERT_TRUE(Copied(CopyReplace(In("source"), In("target"))));
    EXPECT_EQ(ReadBytes(In("target")), "new content");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()), "old content")
        << "the target must be replaced by a rename, never rewritten in place";
}

TEST_P(CopyTest, FailedCopiesLeaveTheTargetAsItWasAndNoTemporaryFile)
{
    fs::create_directory(In("folder"));
    platform::testing::ExpectFailedCopiesLeaveTheTargetAsItWas(
        [this](const std::string& source, const std::string& target) { return CopyReplace(source, target); },
        [this](const std::string& source, const std::string& target) { return CopyNoReplace(source, target); },
        [this](const std::string& name) { return In(name); }, [this] { return Names(); }, "/", "file not found");
    EXPECT_EQ(ReasonOf(CopyReplace(In("target"), In("folder"))), "not a regular file");
    EXPECT_TRUE(fs::is_directory(In("folder")));
    EXPECT_EQ(Names(), (std::set<std::string>{"target", "folder"}));
}

// Content made as it is written, in blocks.
constexpr std::size_t WrittenBlock = 65536;

std::optional<platform::FileError> WriteInBlocks(const std::string& content, const std::string& target)
{
    return platform::MakeFileReplace(
               [&content](const platform::ByteWriter& write, const platform::ByteRewriter&) {
                   for (std::size_t at = 0; at < content.size(); at += WrittenBlock) {
                       if (!write(content.data() + at, std::min(WrittenBlock, content.size() - at)))
                           return false;
                   }
                   return true;
               },
               target)
        .error;
}

// Content made as it is written goes in the way a replacing copy does: whole, under
// the bits of the file it replaces, in one step, and not at all over a folder or an
// immutable file.
TEST_F(AtomicCopyTest, MadeContentReplacesAFileAsACopyDoes)
{
    const std::string content = BinaryContent(300000, 5);
    WriteBytes(In("track.mus"), "old");
    ::chmod(In("track.mus").c_str(), 0640);
    ASSERT_TRUE(Copied(WriteInBlocks(content, In("track.mus"))));
    EXPECT_EQ(ReadBytes(In("track.mus")), content);
    EXPECT_EQ(ModeOf(In("track.mus")), mode_t{0640});
    EXPECT_EQ(Names(), std::set<std::string>{"track.mus"});

    fs::create_directory(In("folder"));
    EXPECT_EQ(ReasonOf(WriteInBlocks(content, In("folder"))), "not a regular file");
    EXPECT_EQ(ReasonOf(WriteInBlocks(content, In("missing/track.mus"))), "file not found");
    EXPECT_EQ(Names(), (std::set<std::string>{"track.mus", "folder"}));
    const testsupport::Immutable locked(In("track.mus"));
    if (!locked.Set())
        GTEST_SKIP() << testsupport::NoImmutable << ": " << locked.Error();
    EXPECT_EQ(ReasonOf(WriteInBlocks("new", In("track.mus"))), "file is immutable");
    EXPECT_EQ(ReadBytes(In("track.mus")), content);
}

// Content whose making gives up midway (the user cancelled, its source failed) leaves
// the file it was to replace as it was, and nothing beside it.
TEST_F(AtomicCopyTest, MadeContentThatGivesUpLeavesTheFileAsItWas)
{
    WriteBytes(In("track.mus"), "old");
    const platform::MadeFile made = platform::MakeFileReplace(
        [](const platform::ByteWriter& write, const platform::ByteRewriter&) {
            const std::string half = BinaryContent(200000, 7);
            return write(half.data(), half.size()) && false;
        },
        In("track.mus"));
    EXPECT_FALSE(made.placed);
    EXPECT_FALSE(made.error.has_value());
    EXPECT_EQ(ReadBytes(In("track.mus")), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"track.mus"});
}

// A format whose head is known only at its end goes back over it; writing on
// afterwards still appends, and nothing reaches past what was written.
TEST_F(AtomicCopyTest, MadeContentMayGoBackOverWhatItWrote)
{
    const std::string body = BinaryContent(100000, 3);
    bool pastTheEndRefused = false;
    const platform::MadeFile made = platform::MakeFileReplace(
        [&](const platform::ByteWriter& write, const platform::ByteRewriter& rewrite) {
            pastTheEndRefused = !rewrite(body.size() - 2, "abc", 3) && !rewrite(body.size() + 1, "", 0);
            return write(body.data(), body.size()) && rewrite(0, "HEAD", 4) && rewrite(50000, "mid", 3) &&
                   write("tail", 4);
        },
        In("track.mus"));
    ASSERT_TRUE(made.placed);
    std::string expected = body + "tail";
    expected.replace(0, 4, "HEAD");
    expected.replace(50000, 3, "mid");
    EXPECT_EQ(ReadBytes(In("track.mus")), expected);
    EXPECT_TRUE(pastTheEndRefused);
}

TEST_F(AtomicCopyTest, SpecialFilesAsSourceAreNotRegularFiles)
{
    const std::string socketPath = In("socket.mus");
    const int socketFile = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFile, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(socketFile, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);

    for (const std::string& source : {std::string("/dev/null"), std::string("/dev/zero"), socketPath}) {
        EXPECT_EQ(ReasonOf(platform::CopyFileReplace(source, In("track.mus"))), "not a regular file") << source;
        EXPECT_EQ(ReasonOf(platform::CopyFileNoReplace(source, In("track.bak"))), "not a regular file") << source;
    }
    ::close(socketFile);
    EXPECT_EQ(Names(), std::set<std::string>{"socket.mus"});
}

TEST_F(AtomicCopyTest, AnImmutableFileOrFolderIsNamedAsTheReason)
{
    WriteBytes(In("source"), "new");
    WriteBytes(In("track.mus"), "old");
    fs::create_directory(In("locked"));
    {
        const testsupport::Immutable track(In("track.mus"));
        if (!track.Set())
            GTEST_SKIP() << "cannot set the immutable attribute here: " << track.Error();
        EXPECT_EQ(ReasonOf(platform::CopyFileReplace(In("source"), In("track.mus"))), "file is immutable");
    }
    {
        const testsupport::Immutable folder(In("locked"));
        ASSERT_TRUE(folder.Set()) << folder.Error();
        EXPECT_EQ(ReasonOf(platform::CopyFileNoReplace(In("source"), In("locked/track.bak"))), "folder is immutable");
        EXPECT_EQ(ReasonOf(platform::CopyFileReplace(In("source"), In("locked/track.mus"))), "folder is immutable");
    }
    EXPECT_EQ(ReadBytes(In("track.mus")), "old");
    EXPECT_TRUE(fs::is_empty(In("locked")));
}

// Flushing the folder needs the right to read it; the file is in place without.
TEST_P(CopyTest, InAFolderTheUserMayWriteButNotReadCopiesSucceed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand the folder to another user";
    WriteBytes(In("source"), "new");
    WriteBytes(In("target"), "old");
    fs::permissions(scratch_.Path(), fs::perms(0733));
    const int status = ExitStatusOfChild([this] {
        if (!testsupport::BecomeNobody())
            return 99;
        const bool fresh = !CopyNoReplace(In("source"), In("fresh"));
        const bool replaced = !CopyReplace(In("source"), In("target"));
        return (fresh ? 0 : 1) | (replaced ? 0 : 2);
    });
    fs::permissions(scratch_.Path(), fs::perms(0700));
    ASSERT_NE(status, 99) << "cannot drop privileges";
    EXPECT_EQ(status, 0) << "1: the backup copy was reported failed, 2: the replacing copy was";
    EXPECT_EQ(ReadBytes(In("fresh")), "new");
    EXPECT_EQ(ReadBytes(In("target")), "new");
}

// Killed at any point, a copy leaves its target whole or absent and, where the file
// system has unnamed files, nothing else: no partial file under any name. Only a
// replacing copy needs a name of its own, for the moment of its rename; what that
// leaves is hidden and whole.
TEST_F(AtomicCopyTest, ACopyKilledMidwayLeavesNoPartialFile)
{
    if (!HasUnnamedFiles(scratch_.Path()))
        GTEST_SKIP() << "the file system here has no unnamed files";
    const std::string content = BinaryContent(16 << 20, 3);
    WriteBytes(In("source"), content);
    const auto seed = std::random_device{}();
    std::mt19937 random(seed);
    RecordProperty("seed", std::to_string(seed));
    std::uniform_int_distribution<int> delay(0, 40000);

    for (const bool replace : {false, true}) {
        int killed = 0;
        for (int run = 0; run < 12; ++run) {
            SCOPED_TRACE((replace ? "replace, run " : "no replace, run ") + std::to_string(run));
            const pid_t child = ::fork();
            if (child == 0) {
                for (;;) {
                    if (replace)
                        platform::CopyFileReplace(In("source"), In("copy"));
                    else if (!platform::CopyFileNoReplace(In("source"), In("copy")))
                        ::unlink(In("copy").c_str());
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            killed += WIFSIGNALED(status) ? 1 : 0;

            for (const std::string& name : Names()) {
                if (name == "source")
                    continue;
                EXPECT_TRUE(name == "copy" || (replace && name.front() == '.')) << name;
                EXPECT_TRUE(ReadBytes(In(name)) == content) << name << " is partial";
                fs::remove(In(name));
            }
        }
        EXPECT_EQ(killed, 12);
    }
}

TEST_F(AtomicCopyTest, AFifoAsSourceIsRefusedWithoutWaitingForAWriter)
{
    const std::string fifo = In("pipe.mus");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    auto copying = std::async(std::launch::async, [this, &fifo] {
        return std::vector<std::string>{ReasonOf(platform::CopyFileReplace(fifo, In("track.mus"))),
                                        ReasonOf(platform::CopyFileNoReplace(fifo, In("track.bak")))};
    });
    // A writer that comes and goes lets a blocked copy go, so that the test fails
    // instead of hanging; it is only opened once the copies had ample time.
    while (copying.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "copying from a FIFO waited for a writer";
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    EXPECT_EQ(copying.get(), (std::vector<std::string>{"not a regular file", "not a regular file"}));
    EXPECT_EQ(Names(), std::set<std::string>{"pipe.mus"});
}

constexpr off_t DataBytes = 64 << 10;

// Makes a file of size bytes that holds data only in stretches of DataBytes at the
// given places, and holes everywhere else.
void WriteSparse(const std::string& path, off_t size, const std::vector<off_t>& dataAt)
{
    const platform::FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    ASSERT_TRUE(file.IsOpen()) << std::strerror(errno);
    for (const off_t at : dataAt) {
        const std::string data = BinaryContent(DataBytes, static_cast<unsigned>(at >> 16));
        ASSERT_EQ(::pwrite(file.Get(), data.data(), data.size(), at), static_cast<ssize_t>(data.size()));
    }
    ASSERT_EQ(::ftruncate(file.Get(), size), 0);
}

blkcnt_t BlocksOf(const std::string& path)
{
    struct stat state {};
    return ::stat(path.c_str(), &state) == 0 ? state.st_blocks : -1;
}

// A track that is mostly holes keeps them in its copy, whichever way the copy
// takes: a copy in the kernel or through a buffer would fill them with zeros.
TEST_P(CopyTest, AFileWithHolesKeepsThemInItsCopy)
{
    constexpr off_t Size = 16 << 20;
    const struct {
        const char* name;
        std::vector<off_t> dataAt;
    } cases[] = {
        {"holes between", {0, Size / 2, Size - DataBytes}},
        {"a hole at the start", {Size / 2, Size - DataBytes}},
        {"a hole at the end", {0, Size / 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(WriteSparse(In("source"), Size, c.dataAt));
        if (BlocksOf(In("source")) * 512 >= Size)
            GTEST_SKIP() << "the file system here keeps no holes";
        WriteBytes(In("replaced"), "old");

        ASSERT_TRUE(Copied(CopyNoReplace(In("source"), In("fresh"))));
        ASSERT_TRUE(Copied(CopyReplace(In("source"), In("replaced"))));
        const std::string content = ReadBytes(In("source"));
        for (const char* copy : {"fresh", "replaced"}) {
            EXPECT_TRUE(ReadBytes(In(copy)) == content) << copy << " differs from its source";
            EXPECT_LE(BlocksOf(In(copy)), BlocksOf(In("source"))) << copy;
        }
        for (const char* name : {"source", "fresh", "replaced"})
            fs::remove(In(name));
    }
}

TEST_P(CopyTest, RelativeNamesCopyWithinTheCurrentFolder)
{
    bool copied = false;
    {
        const testsupport::CurrentFolder inFolder(scratch_.Path());
        WriteBytes("source", "relative");
        copied = !CopyNoReplace("source", "target");
    }

    EXPECT_TRUE(copied);
    EXPECT_EQ(ReadBytes(In("target")), "relative");
    EXPECT_EQ(Names(), (std::set<std::string>{"source", "target"}));
}

}  // namespace
