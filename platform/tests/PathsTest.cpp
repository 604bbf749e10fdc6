/*
 * Pins down how folder spellings are brought to one form and how paths are joined and split.
 * NormalisedFolder tidies the spelling and makes it absolute, while ResolvedFolder also follows a
 * link when ".." comes after it. Expected values are built from the platform's separator and the
 * current root, so that most cases hold on Windows and Linux alike.
 */
#include "platform/Paths.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "testsupport/CurrentFolder.h"
#include "testsupport/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// A string rather than a char, because adding a char to a literal such as "." would move a pointer
// instead of joining text.
const std::string Sep(1, platform::PathDelim);

std::string Root()
{
    return fs::current_path().root_path().u8string();
}

TEST(NormalisedFolderTest, AbsoluteSpellingsOfOneFolderMeetInOneForm)
{
    // The result has to come from the text alone: "other" and ".." cancel out although no such
    // folder needs to exist.
    const std::string base = Root() + "no-such-zmc-folder" + Sep + "game";
    const std::string spellings[] = {
        base,
        base + Sep,
        base + Sep + Sep,
        Root() + "no-such-zmc-folder" + Sep + Sep + "game",
        Root() + "no-such-zmc-folder" + Sep + "." + Sep + "game",
        Root() + "no-such-zmc-folder" + Sep + "other" + Sep + ".." + Sep + "game" + Sep,
    };
    for (const auto& spelling : spellings)
        EXPECT_EQ(platform::NormalisedFolder(spelling), base) << spelling;
}

TEST(NormalisedFolderTest, RootKeepsItsSeparator)
{
    EXPECT_EQ(platform::NormalisedFolder(Root()), Root());
    // There is nothing above the root, so ".." stays there.
    EXPECT_EQ(platform::NormalisedFolder(Root() + ".."), Root());
#ifndef _WIN32
    EXPECT_EQ(platform::NormalisedFolder("//"), "/");
#endif
}

TEST(NormalisedFolderTest, RelativeNamesResolveAgainstTheCurrentFolder)
{
    const testsupport::CurrentFolder inTemp(fs::temp_directory_path().u8string());
    // Read back from the system after the change of folder, since the temporary path may lead
    // through a link or end in a separator and would then differ from the reported one.
    const std::string current = platform::NormalisedFolder(fs::current_path().u8string());

    EXPECT_EQ(platform::NormalisedFolder("game"), current + Sep + "game");
    EXPECT_EQ(platform::NormalisedFolder("." + Sep + "game" + Sep), current + Sep + "game");
    EXPECT_EQ(platform::NormalisedFolder("."), current);
    // An empty name means the current folder, just as "." does.
    EXPECT_EQ(platform::NormalisedFolder(""), current);
}

TEST(NormalisedFolderTest, KeepsCaseAndNonAsciiNames)
{
    const std::string folder = Root() + "Spiele" + Sep + "Zorvän 3";
    EXPECT_EQ(platform::NormalisedFolder(folder + Sep), folder);
}

#ifndef _WIN32
// ".." goes up from where the links before it lead, as the system goes; links that no
// ".." follows keep their names, and where nothing is there yet ".." goes by text.
TEST(ResolvedFolderTest, DotDotLeavesTheFolderThatTheLinksBeforeItLeadTo)
{
    const testsupport::ScratchFolder scratch;
    for (const char* folder : {"y/sub", "y/game", "x/game"})
        fs::create_directories(scratch.In(folder));
    // x/link leads to y/sub, so "x/link/../game" is y/game, whereas cancelling by text would give
    // x/game. Both folders exist, so only the returned path tells the two apart. With a second
    // ".." the way goes from y/sub to y, then to the scratch folder, and "x/game" goes down again
    // from there.
    fs::create_directory_symlink(scratch.In("y/sub"), scratch.In("x/link"));
    const struct {
        std::string given;
        std::string resolved;
    } cases[] = {
        {scratch.In("x/link/../game"), scratch.In("y/game")},
        {scratch.In("x/link/./../game/"), scratch.In("y/game")},
        {scratch.In("x/link/../../x/game"), scratch.In("x/game")},
        {scratch.In("x/link"), scratch.In("x/link")},
        {scratch.In("x/link/data/music"), scratch.In("x/link/data/music")},
        {scratch.In("x/none/../game"), scratch.In("x/game")},
        {scratch.In("x") + "//game//", scratch.In("x/game")},
    };
    for (const auto& folder : cases)
        EXPECT_EQ(platform::ResolvedFolder(folder.given), folder.resolved) << folder.given;

    // Declared after scratch and therefore destroyed before it. Relative names now start in x, so
    // the link is followed here as well.
    const testsupport::CurrentFolder inX(scratch.In("x"));
    EXPECT_EQ(platform::ResolvedFolder("link/../game"), scratch.In("y/game"));
    EXPECT_EQ(platform::ResolvedFolder(""), scratch.In("x"));
}
#endif

TEST(JoinPathTest, OneSeparatorBetweenFolderAndName)
{
    EXPECT_EQ(platform::JoinPath("music", "tovi.mus"), "music" + Sep + "tovi.mus");
    EXPECT_EQ(platform::JoinPath("music" + Sep, "tovi.mus"), "music" + Sep + "tovi.mus");
    EXPECT_EQ(platform::JoinPath(Root(), "tovi.mus"), Root() + "tovi.mus");
    // An empty folder still gets the separator, which makes the result start at the root. A file
    // in the current folder needs "." instead, which is what FolderOf returns for a bare name.
    EXPECT_EQ(platform::JoinPath("", "tovi.mus"), Sep + "tovi.mus");
}

TEST(FolderOfTest, SplitsAPathIntoItsFolderAndItsName)
{
    // The cut is at the last separator, which is dropped from the folder unless it is the root
    // itself. A path that ends in a separator has an empty name.
    const struct {
        std::string path;
        std::string folder;
        std::string name;
    } cases[] = {
        {"music" + Sep + "tovi.mus", "music", "tovi.mus"},
        {Sep + "tovi.mus", Sep, "tovi.mus"},
        {"tovi.mus", ".", "tovi.mus"},
        {"game" + Sep + "music" + Sep, "game" + Sep + "music", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(platform::NameOf(c.path), c.name) << c.path;
    }
}

}  // namespace
