/*
 * Exercises InputFile on real files in a scratch folder: reading in pieces, seeking from each
 * origin, refusing what is not a regular file, and noticing that the path no longer leads to the
 * open file. Reads and seeks share one position, so the order of the calls inside a test matters.
 * ReadAll starts wherever the last call left off.
 */
#include "platform/InputFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/FileBytes.h"
#include "testsupport/ReplaceByRename.h"
#include "testsupport/ScratchFolder.h"
#include "testsupport/Wine.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

using platform::InputFile;
using platform::SeekOrigin;

// Gathers the bytes from the current position to the end. A failed read ends the loop just like
// the end of the file, so a failure shows up in the caller's comparison as missing bytes.
std::string ReadAll(InputFile& file)
{
    std::string bytes;
    char buffer[7];  // smaller than the file, so that reads go on where the last one ended
    for (;;) {
        const std::optional<std::size_t> got = file.Read(buffer, sizeof buffer);
        if (!got || *got == 0)
            return bytes;
        bytes.append(buffer, *got);
    }
}

class InputFileTest : public ::testing::Test {
protected:
    testsupport::ScratchFolder scratch_;
};

TEST_F(InputFileTest, ReadsFromWhereItWasSought)
{
    const std::string path = scratch_.In("track.mus");
    // The four escaped bytes are not valid text and have to come back unchanged.
    const std::string content = "ID3 header, then frames \xFF\xFB\x90\x64, then TAG at the end";
    testsupport::WriteBytes(path, content);
    InputFile file(path);
    ASSERT_TRUE(file.IsOpen()) << file.Problem();
    EXPECT_EQ(ReadAll(file), content);
    // Seek answers with the new position counted from the start: the content has 49 bytes, so
    // three before the end is 46.
    EXPECT_EQ(file.Seek(-3, SeekOrigin::End), static_cast<std::int64_t>(content.size() - 3));
    EXPECT_EQ(ReadAll(file), "end");
    EXPECT_EQ(file.Seek(4, SeekOrigin::Start), 4);
    // Counted from the 4 that the previous seek reached, hence 6.
    EXPECT_EQ(file.Seek(2, SeekOrigin::Current), 6);
    EXPECT_EQ(ReadAll(file), content.substr(6));
    // A target before the start is refused, and Problem() then has to hold a reason.
    EXPECT_FALSE(file.Seek(-1, SeekOrigin::Start));
    EXPECT_FALSE(file.Problem().empty());
}

TEST_F(InputFileTest, SaysWhyItCannotOpen)
{
    fs::create_directory(fs::u8path(scratch_.In("folder")));
    const struct {
        std::string path;
        std::string problem;
    } cases[] = {
        {scratch_.In("missing.mp3"), "file not found"},
        {scratch_.In("folder"), "not a regular file"},
    };
    for (const auto& c : cases) {
        const InputFile file(c.path);
        EXPECT_FALSE(file.IsOpen()) << c.path;
        EXPECT_EQ(file.Problem(), c.problem) << c.path;
    }
}

#ifndef _WIN32
// Opening a FIFO for reading normally blocks until a writer comes, so a lost non-blocking open
// would make this test hang rather than fail.
TEST_F(InputFileTest, AFifoWithoutWriterIsTurnedDownAtOnce)
{
    const std::string path = scratch_.In("pipe.mp3");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const InputFile file(path);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Problem(), "not a regular file");
}
#endif

// The player reads on after the window's file work took the name away; the bytes
// it had stay readable, and it can tell that the name is gone.
TEST_F(InputFileTest, KnowsWhenItsNameIsGone)
{
    if (testsupport::UnderWine())
        GTEST_SKIP() << "Wine neither marks a deleted file that is still open as pending deletion nor lets a "
                        "rename replace a file that is open";
    const std::string path = scratch_.In("track.mus");
    const std::string replacement = scratch_.In("new.tmp");
    for (const bool replaced : {false, true}) {
        // Written anew in each round, because the first round deletes the file.
        testsupport::WriteBytes(path, "old bytes");
        InputFile file(path);
        ASSERT_TRUE(file.IsOpen()) << file.Problem();
        EXPECT_TRUE(file.StillNamed());
        if (replaced) {
            testsupport::WriteBytes(replacement, "new bytes");
            testsupport::ReplaceByRename(replacement, path);
        } else {
            fs::remove(fs::u8path(path));
        }
        // After a replacement the path exists again but leads to another file, so looking only for
        // the name would wrongly answer yes.
        EXPECT_FALSE(file.StillNamed()) << (replaced ? "replaced" : "deleted");
        // Nothing has been read yet, so this covers the whole old content, even when "new bytes"
        // now stands under the path.
        EXPECT_EQ(ReadAll(file), "old bytes");
    }
}

}  // namespace
