// Game folders as Windows users type them: with a drive letter, either separator,
// and at the root of a drive, where the separator after the letter must stay.

#include "core/GameFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MusicFolderOfWindowsTest, DriveLetterSpellingsMeetInOneForm)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Z:\\Games\\Zorvan3", "Z:\\Games\\Zorvan3\\data\\music"},
        {"Z:/Games/Zorvan3/", "Z:\\Games\\Zorvan3\\data\\music"},
        {"Z:\\Games\\\\Zorvan3\\.\\", "Z:\\Games\\Zorvan3\\data\\music"},
        {"Z:\\Games\\Other\\..\\Zorvan3", "Z:\\Games\\Zorvan3\\data\\music"},
        {"Z:\\", "Z:\\data\\music"},
        {"Z:/", "Z:\\data\\music"},
        {"Z:\\..", "Z:\\data\\music"},
    };
    for (const auto& [gameDir, music] : cases)
        EXPECT_EQ(core::MusicFolderOf(gameDir), music) << gameDir;
}

}  // namespace
