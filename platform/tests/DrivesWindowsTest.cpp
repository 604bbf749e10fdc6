// The drives the folder picker offers on Windows: one root a letter, each a folder
// there to be opened, among them the drive the program works on.

#include "platform/Drives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(DrivesWindowsTest, EachDriveIsTheRootOfALetterThatIsThereSortedOnce)
{
    const std::vector<std::string> drives = platform::Drives();
    ASSERT_FALSE(drives.empty());
    EXPECT_TRUE(std::is_sorted(drives.begin(), drives.end()));
    EXPECT_EQ(std::adjacent_find(drives.begin(), drives.end()), drives.end());
    for (const std::string& drive : drives) {
        ASSERT_EQ(drive.size(), 3u) << drive;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(drive[0]))) << drive;
        EXPECT_EQ(drive.substr(1), ":\\") << drive;
        EXPECT_TRUE(fs::is_directory(fs::u8path(drive))) << drive;
    }
    std::string working = fs::temp_directory_path().root_name().u8string() + "\\";
    working[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(working[0])));
    EXPECT_NE(std::find(drives.begin(), drives.end(), working), drives.end()) << working;
}

}  // namespace
