/*
 * Feeds Steam text held in string literals to the key-value reader and to the two functions that
 * take folders from it. Library lists and app manifests run as tables: each row pairs a text with
 * its expected result, and one parameterised test compares them. The reader's limits and escapes
 * are tested on it directly. Damaged text must give an empty list or no folder, even where a path
 * could be read before the damage.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/SteamKeyValues.h"
#include "core/SteamLibraries.h"

namespace {

using Folders = std::vector<std::string>;

// The label also becomes part of the test's name, so it must be unique and made of letters and
// digits only.
struct LibraryCase {
    const char* what;
    std::string vdf;
    Folders folders;
};

// As Steam writes the file today, with the root library first.
const std::string CurrentForm = R"("libraryfolders"
{
	"0"
	{
		"path"		"/home/player/.local/share/Steam"
		"label"		""
		"contentid"		"4231357139484920593"
		"totalsize"		"0"
		"apps"
		{
			"228980"		"29758976"
		}
	}
	"1"
	{
		"path"		"/media/Disk Zwei/SteamLibrary )"
                                "\u00c4\u00d6"
                                R"("
		"label"		"second"
	}
}
)";

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type.
void PrintTo(const LibraryCase& row, std::ostream* out)
{
    *out << row.what;
}

class SteamLibraryFoldersTest : public testing::TestWithParam<LibraryCase> {};

TEST_P(SteamLibraryFoldersTest, ListsWhatTheFileNames)
{
    EXPECT_EQ(core::SteamLibraryFolders(GetParam().vdf), GetParam().folders);
}

const std::string Deep = std::string(40, '{');

// Backslashes are escaped twice, once for C++ and once for Steam: four in the literal are two in
// the text and one in the folder. In the bare-word row the comment ends at the newline, so the
// closing brace after it still counts.
INSTANTIATE_TEST_SUITE_P(
    Files, SteamLibraryFoldersTest,
    testing::Values(LibraryCase{"Current",
                                CurrentForm,
                                {"/home/player/.local/share/Steam", "/media/Disk Zwei/SteamLibrary \u00c4\u00d6"}},
                    // Before 2021 each library was a numbered value beside other settings.
                    LibraryCase{"Older",
                                "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1600000000\"\n"
                                "\t\"ContentStatsID\"\t\t\"-1\"\n\t\"1\"\t\t\"D:\\\\Games\\\\Steam Library\"\n}\n",
                                {"D:\\Games\\Steam Library"}},
                    LibraryCase{"BareWordsCommentsAndConditions",
                                "// written by hand\nlibraryfolders { 0 { path /srv/steam [$LINUX] } // the one\n }",
                                {"/srv/steam"}},
                    LibraryCase{"KeysInAnyCase", "\"LIBRARYFOLDERS\" { \"2\" { \"Path\" \"/a\" } }", {"/a"}},
                    LibraryCase{"LibraryWithoutPath",
                                "\"libraryfolders\" { \"0\" { \"label\" \"x\" } \"1\" { \"path\" \"/b\" } }",
                                {"/b"}},
                    LibraryCase{"UnclosedQuote", "\"libraryfolders\" { \"0\" { \"path\" \"/a } }", {}},
                    LibraryCase{"UnclosedBlock", "\"libraryfolders\" { \"0\" { \"path\" \"/a\" }", {}},
                    LibraryCase{"StrayBrace", "\"libraryfolders\" { \"0\" { \"path\" \"/a\" } } }", {}},
                    LibraryCase{"KeyWithoutValue", "\"libraryfolders\" { \"0\" { \"path\" } }", {}},
                    LibraryCase{"TooDeep", "\"libraryfolders\" " + Deep, {}}, LibraryCase{"Empty", "", {}},
                    LibraryCase{"OtherFile", "\"AppState\" { \"appid\" \"1\" }", {}}),
    [](const testing::TestParamInfo<LibraryCase>& info) { return info.param.what; });

TEST(SteamKeyValuesTest, NestingIsBoundedAndLongTextTurnedDown)
{
    std::string nested;
    // Both nested texts have balanced braces, so depth alone decides. Were the limit 3, "k {k {k
    // {}}}" would be read and the same text inside one more "k {" refused.
    for (int level = 0; level < core::DeepestKeyValuesBlock; ++level)
        nested += "k {";
    EXPECT_TRUE(core::ReadKeyValues(nested + std::string(core::DeepestKeyValuesBlock, '}')));
    EXPECT_FALSE(core::ReadKeyValues("k {" + nested + std::string(core::DeepestKeyValuesBlock + 1, '}')));
    EXPECT_FALSE(core::ReadKeyValues(std::string(core::LongestKeyValuesText + 1, ' ')));
}

TEST(SteamKeyValuesTest, EscapesAreTakenAsSteamWritesThem)
{
    // The raw literal hands the reader the backslashes themselves, and it must turn each pair into
    // one character. The key is written "k" and looked up as "K", since case does not count.
    const auto keys = core::ReadKeyValues(R"("k" "a\\b\"c\td\ne")");
    ASSERT_TRUE(keys);
    EXPECT_EQ(*core::ValueOf(*keys, "K"), "a\\b\"c\td\ne");
}

struct ManifestCase {
    const char* what;
    std::string acf;
    std::optional<std::string> folder;
};

void PrintTo(const ManifestCase& row, std::ostream* out)
{
    *out << row.what;
}

class SteamInstallFolderTest : public testing::TestWithParam<ManifestCase> {};

TEST_P(SteamInstallFolderTest, IsOneFolderName)
{
    // Optionals are compared, so an empty string would not pass where no folder is expected.
    EXPECT_EQ(core::SteamInstallFolder(GetParam().acf), GetParam().folder);
}

// The folder name is pasted in unescaped, so callers must write it as Steam would, with a
// backslash doubled.
std::string Manifest(const std::string& installdir)
{
    return "\"AppState\"\n{\n\t\"appid\"\t\t\"1001\"\n\t\"name\"\t\t\"Zorvan 3\"\n\t\"installdir\"\t\t\"" + installdir +
           "\"\n\t\"UserConfig\"\n\t{\n\t\t\"language\"\t\t\"german\"\n\t}\n}\n";
}

// The damaged row is cut after 60 characters: the lines before "installdir" take 50, so the text
// ends inside that key, at "installd", with its quote open.
INSTANTIATE_TEST_SUITE_P(Manifests, SteamInstallFolderTest,
                         testing::Values(ManifestCase{"Plain", Manifest("Zorvan 3"), "Zorvan 3"},
                                         ManifestCase{"UpOut", Manifest(".."), std::nullopt},
                                         ManifestCase{"Path", Manifest("../../etc"), std::nullopt},
                                         ManifestCase{"WindowsPath", Manifest("a\\\\b"), std::nullopt},
                                         ManifestCase{"EmptyName", Manifest(""), std::nullopt},
                                         ManifestCase{"NoInstallFolder", "\"AppState\" { \"appid\" \"1\" }",
                                                      std::nullopt},
                                         ManifestCase{"Damaged", Manifest("Zorvan 3").substr(0, 60), std::nullopt}),
                         [](const testing::TestParamInfo<ManifestCase>& info) { return info.param.what; });

}  // namespace
