// Bad input chosen in the directory picker: game folders whose names a text field
// would not carry.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ui/tests/BadInput.h"

namespace badinput {
namespace {

namespace fs = std::filesystem;

std::vector<Case> Rows()
{
    // Both preparations rename the game, so scene.game no longer exists. The actions therefore
    // ignore the scene and reach the folder through the picker.
    return {
        {"PickedFolderWithNewline",
         Where::Picker,
         "a game folder named \"new\\nline\"",
         [](Scene& scene) { fs::rename(scene.game, scene.In("new\nline")); },
         [](const Scene&, User& user) {
             // Opens the last folder listed, which works because the renamed game is the scratch
             // folder's only sub-folder.
             user.PickLastFolderAndPressOk();
             user.BackUp();
         },
         {BackupComplete},
         {"new\nline/data/music/*.bak"}},
        {"PickedFolderNotUtf8",
         Where::Picker,
         "a game folder whose name is not UTF-8",
         [](Scene& scene) { fs::rename(scene.game, scene.In("g\xE4me\xFF")); },
         [](const Scene&, User& user) {
             // E4 lacks its continuation bytes and FF never occurs in UTF-8, so the path must keep
             // its raw bytes.
             user.PickLastFolderAndPressOk();
             user.BackUp();
         },
         {BackupComplete},
         {"g\xE4me\xFF/data/music/*.bak"},
         false},
    };
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Picker, BadInputTest, ::testing::ValuesIn(Rows()), RowName);

}  // namespace badinput
