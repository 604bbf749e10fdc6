// The file services on Windows: wide calls, so that names outside the ANSI code page
// work; copies that never overwrite; replacement by a rename, which Windows refuses
// over a read-only file and over one that another program holds open. Root ignores
// nothing here: the refusals come from attributes and sharing, not permission bits.

#include "platform/FileServices.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FailedCopies.h"
#include "platform/FileHandle.h"
#include "testsupport/CopyOutcome.h"
#include "testsupport/FileBytes.h"

namespace {

namespace fs = std::filesystem;

using testsupport::Copied;
using testsupport::ReadBytes;
using testsupport::ReasonOf;
using testsupport::WriteBytes;

// Cyrillic, CJK and a music sign: no ANSI code page holds all three.
const std::string Unicode = u8"Трек 曲 ♫";

// The tests keep paths as UTF-8, while the Windows calls ending in W take UTF-16. Going through
// u8path avoids the ANSI code page, which could not hold these names.
std::wstring Wide(const std::string& utf8)
{
    return fs::u8path(utf8).wstring();
}

// For a name that is not there the result is INVALID_FILE_ATTRIBUTES, which has every bit set, so
// a test for a single flag would find it set.
DWORD Attributes(const std::string& path)
{
    return GetFileAttributesW(Wide(path).c_str());
}

// The call replaces the whole set of attributes instead of adding one. A failed ASSERT leaves only
// this helper; the test that called it records the failure and runs on.
void MarkReadOnly(const std::string& path)
{
    ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY)) << path;
}

// Opens a file as another program would that lets others read it but neither
// write, rename nor delete it (no FILE_SHARE_DELETE).
platform::FileHandle HoldOpen(const std::string& path, DWORD share)
{
    // The share argument says what others may do while the handle is open. CreateFileW reports
    // failure through its return value, so callers check IsOpen before relying on the hold.
    return platform::FileHandle(
        CreateFileW(Wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

class FileServicesWindowsTest : public ::testing::Test {
protected:
    FileServicesWindowsTest()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep runs side by side apart. The folder's own name
        // holds the Unicode text, so even a plain name such as "track.mus" gives a path outside
        // the ANSI code page.
        folder_ = fs::temp_directory_path() / fs::u8path("zmc-platform-" + std::to_string(GetCurrentProcessId()) + "-" +
                                                         test->name() + " " + Unicode);
        // Process ids are reused, so a run that was cut off may have left a folder of this very
        // name.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~FileServicesWindowsTest() override
    {
        // Windows refuses to delete a read-only file, and some tests leave one behind, so the
        // attributes are reset before the folder is removed.
        for (const auto& item : fs::recursive_directory_iterator(folder_))
            SetFileAttributesW(item.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(folder_);
    }

    std::string In(const std::string& name) const { return (folder_ / fs::u8path(name)).u8string(); }
    // Lists all entries directly in the folder, so a leftover temporary file shows up in a
    // comparison. A set is used because the iterator promises no order.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& item : fs::directory_iterator(folder_))
            names.insert(item.path().filename().u8string());
        return names;
    }

    fs::path folder_;
};

TEST_F(FileServicesWindowsTest, FileExistsOnlyForFiles)
{
    WriteBytes(In(Unicode + ".mus"), "x");
    fs::create_directory(folder_ / "folder.mus");

    EXPECT_TRUE(platform::FileExists(In(Unicode + ".mus")));
    EXPECT_FALSE(platform::FileExists(In("folder.mus")));
    EXPECT_FALSE(platform::FileExists(In("missing.mus")));
    EXPECT_FALSE(platform::FileExists(""));
}

// NTFS has hard links too; a name in another case is the same file, as Windows
// ignores case. Making a symbolic link needs a privilege a test cannot count on.
TEST_F(FileServicesWindowsTest, IdentityIsSharedByHardLinksAndOtherSpellings)
{
    WriteBytes(In(Unicode + ".mus"), "x");
    WriteBytes(In("other.mus"), "x");
    // The new name comes first and the existing file second.
    ASSERT_TRUE(CreateHardLinkW(Wide(In("hard.bak")).c_str(), Wide(In(Unicode + ".mus")).c_str(), nullptr));

    const std::optional<platform::FileIdentity> track = platform::IdentityOf(In(Unicode + ".mus"));
    ASSERT_TRUE(track.has_value());
    EXPECT_EQ(platform::IdentityOf(In("hard.bak")), track);
    EXPECT_EQ(platform::IdentityOf(In("HARD.BAK")), track);
    // Both files hold "x", so equal content must not make them one file.
    EXPECT_NE(platform::IdentityOf(In("other.mus")), track);
    EXPECT_FALSE(platform::IdentityOf(In("gone.mus")).has_value());
    for (const char* name : {"hard.bak", "other.mus", "gone.mus"})
        EXPECT_FALSE(platform::IsSymbolicLink(In(name))) << name;
}

TEST_F(FileServicesWindowsTest, CopiesAreExactNotReadOnlyAndLeaveNoTemporaryFile)
{
    const std::string source = Unicode + ".mp3";
    // Size 0 is a case of its own: an empty source must give an empty copy, not a failure.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{200000}}) {
        SCOPED_TRACE(size);
        std::string content(size, '\0');
        // Without the second term the bytes would repeat every 256 and hide a block copied twice
        // or out of place. i / 997 shifts the pattern: byte 0 is 0, byte 1 is 131, byte 2 is 262 &
        // 0xFF = 6, and byte 4096 is 4 instead of 0 again.
        for (std::size_t i = 0; i < size; ++i)
            content[i] = static_cast<char>((i * 131 + i / 997) & 0xFF);
        WriteBytes(In(source), content);
        // Windows' own file copy carries the read-only attribute over, so a read-only source shows
        // whether these copies drop it.
        MarkReadOnly(In(source));

        ASSERT_TRUE(Copied(platform::CopyFileNoReplace(In(source), In(Unicode + ".bak"))));
        // In the first round there is no .mus yet, so the replace has to create it; the later
        // rounds replace the one from the round before.
        ASSERT_TRUE(Copied(platform::CopyFileReplace(In(source), In(Unicode + ".mus"))));
        for (const std::string& copy : {Unicode + ".bak", Unicode + ".mus"}) {
            EXPECT_EQ(ReadBytes(In(copy)), content) << copy;
            EXPECT_FALSE(Attributes(In(copy)) & FILE_ATTRIBUTE_READONLY) << copy;
        }
        EXPECT_EQ(Names(), (std::set<std::string>{source, Unicode + ".bak", Unicode + ".mus"}));
        // The next round writes the source again, which Windows would refuse while it is
        // read-only. The .bak must go too, or CopyFileNoReplace would find its target taken.
        SetFileAttributesW(Wide(In(source)).c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove(folder_ / fs::u8path(Unicode + ".bak"));
    }
}

TEST_F(FileServicesWindowsTest, ABackupCopyNeverOverwritesAnExistingFile)
{
    WriteBytes(In("track.mus"), "new");
    WriteBytes(In("track.bak"), "old");
    WriteBytes(In("read-only.bak"), "old");
    MarkReadOnly(In("read-only.bak"));
    fs::create_directory(folder_ / "folder.bak");

    const std::pair<const char*, const char*> inTheWay[] = {
        {"track.bak", "file exists"}, {"read-only.bak", "file exists"}, {"folder.bak", "not a regular file"}};
    for (const auto& [target, reason] : inTheWay) {
        const std::optional<platform::FileError> copy = platform::CopyFileNoReplace(In("track.mus"), In(target));
        EXPECT_FALSE(Copied(copy)) << target;
        EXPECT_EQ(ReasonOf(copy), reason) << target;
    }
    // The error alone does not prove this: a copy that emptied the target before failing would
    // report one as well.
    EXPECT_EQ(ReadBytes(In("track.bak")), "old");
    EXPECT_EQ(ReadBytes(In("read-only.bak")), "old");
    EXPECT_EQ(Names(), (std::set<std::string>{"track.mus", "track.bak", "read-only.bak", "folder.bak"}));
}

TEST_F(FileServicesWindowsTest, ReplaceSwapsInTheNewContentWhole)
{
    WriteBytes(In("new.mp3"), "new content");
    // The old content is far longer than the 11 new bytes, so writing over it in place without
    // cutting it short would leave a tail of 'o'.
    WriteBytes(In("track.mus"), std::string(100000, 'o'));

    ASSERT_TRUE(Copied(platform::CopyFileReplace(In("new.mp3"), In("track.mus"))));
    EXPECT_EQ(ReadBytes(In("track.mus")), "new content");
    EXPECT_EQ(Names(), (std::set<std::string>{"new.mp3", "track.mus"}));
}

TEST_F(FileServicesWindowsTest, AReadOnlyTrackIsLeftAsItIs)
{
    WriteBytes(In("new.mp3"), "new content");
    WriteBytes(In("track.mus"), "old content");
    MarkReadOnly(In("track.mus"));

    const std::optional<platform::FileError> copy = platform::CopyFileReplace(In("new.mp3"), In("track.mus"));
    EXPECT_FALSE(Copied(copy));
    EXPECT_EQ(ReasonOf(copy), "access denied");
    EXPECT_EQ(ReadBytes(In("track.mus")), "old content");
    // Catches a replace that clears the flag to get its way and fails to put it back. The content
    // was read first, so the file is known to be there and the flag is a real one.
    EXPECT_TRUE(Attributes(In("track.mus")) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Names(), (std::set<std::string>{"new.mp3", "track.mus"}));
}

// The game playing a track holds it open; the copies fail cleanly and say why.
TEST_F(FileServicesWindowsTest, FilesAnotherProgramHoldsOpenAreRefusedAndKept)
{
    WriteBytes(In("new.mp3"), "new content");
    WriteBytes(In("track.mus"), "old content");
    {
        // Others may read but not delete, and a rename over the file counts as deleting it.
        const platform::FileHandle playing = HoldOpen(In("track.mus"), FILE_SHARE_READ);
        ASSERT_TRUE(playing.IsOpen());
        const std::optional<platform::FileError> replace = platform::CopyFileReplace(In("new.mp3"), In("track.mus"));
        EXPECT_FALSE(Copied(replace));
        EXPECT_EQ(ReasonOf(replace), "access denied");
        // FILE_SHARE_READ lets the test read the track while it is still held.
        EXPECT_EQ(ReadBytes(In("track.mus")), "old content");
    }
    {
        // Share mode 0 keeps even readers out, so this time the copy fails on its source. The
        // first handle has to be closed by then, as the open would otherwise clash with it; hence
        // the separate blocks.
        const platform::FileHandle locked = HoldOpen(In("track.mus"), 0);
        ASSERT_TRUE(locked.IsOpen());
        const std::optional<platform::FileError> backup = platform::CopyFileNoReplace(In("track.mus"), In("track.bak"));
        EXPECT_FALSE(Copied(backup));
        EXPECT_EQ(ReasonOf(backup), "access denied");
    }
    EXPECT_EQ(Names(), (std::set<std::string>{"new.mp3", "track.mus"}));

    // The same replace now succeeds, so the open handle was what stopped it.
    EXPECT_TRUE(Copied(platform::CopyFileReplace(In("new.mp3"), In("track.mus")))) << "the track was let go";
    EXPECT_EQ(ReadBytes(In("track.mus")), "new content");
}

TEST_F(FileServicesWindowsTest, FailedCopiesLeaveTheTargetAsItWasAndNoTemporaryFile)
{
    // The shared check expects "folder" to be the only entry at the start; it writes "target"
    // itself.
    fs::create_directory(folder_ / "folder");
    platform::testing::ExpectFailedCopiesLeaveTheTargetAsItWas(
        platform::CopyFileReplace, platform::CopyFileNoReplace, [this](const std::string& name) { return In(name); },
        [this] { return Names(); }, "\\", "path not found");
}

// Windows ignores case in names: two spellings of one folder are one folder.
TEST_F(FileServicesWindowsTest, SameFolderIsOneVolumeAndFileIndexOrTheSameBytes)
{
    fs::create_directories(folder_ / fs::u8path(Unicode) / "sub");
    fs::create_directory(folder_ / "other");
    // "OTHER" and "other" differ in bytes, so only the volume and file index can match them;
    // "gone" has neither and matches by its bytes alone.
    const struct {
        std::string left;
        std::string right;
        bool same;
    } cases[] = {
        {In(Unicode), In(Unicode), true},
        {In("OTHER"), In("other"), true},
        {In(Unicode + "\\sub\\.."), In(Unicode), true},
        {In("other"), In(Unicode), false},
        {In("gone"), In("gone"), true},  // the same bytes, whatever they lead to
        {In("gone"), In("other"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::SameFolder(c.left, c.right), c.same) << c.left << " and " << c.right;
}

// Drive letters in either case and either separator name the same files.
TEST_F(FileServicesWindowsTest, DriveLetterPathsInAnySpelling)
{
    WriteBytes(In("track.mus"), "content");
    std::string forward = folder_.u8string();
    for (char& c : forward)
        if (c == '\\')
            c = '/';
    // A network path would start with two separators and have no letter to change, so the test
    // stops unless the temporary folder is on a drive.
    ASSERT_EQ(forward[1], ':');
    forward[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(forward[0])));

    EXPECT_TRUE(platform::FileExists(forward + "/track.mus"));
    // The copies form a chain, track.mus to track.bak to copy.mus, through a doubled separator and
    // a "." step, so the content of the last file vouches for each spelling.
    ASSERT_TRUE(Copied(platform::CopyFileNoReplace(forward + "/track.mus", forward + "//track.bak")));
    ASSERT_TRUE(Copied(platform::CopyFileReplace(forward + "/./track.bak", In("copy.mus"))));
    EXPECT_EQ(ReadBytes(In("copy.mus")), "content");
    EXPECT_EQ(Names(), (std::set<std::string>{"track.mus", "track.bak", "copy.mus"}));
}

}  // namespace
