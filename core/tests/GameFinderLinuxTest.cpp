// The finder on a home folder laid out as the Linux stores lay it out, found through
// the places HOME and the environment give.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameFinder.h"
#include "platform/GamePlaces.h"
#include "testsupport/EnvironmentVariable.h"
#include "testsupport/FileBytes.h"
#include "testsupport/GameStores.h"
#include "testsupport/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::MakeGameFolder;

// Makes the archive folder costly to list, so that a search which went that deep would have a lot
// to wade through.
constexpr int UnrelatedFolders = 50000;

// The places are worked out from the environment at the time of the call, so a test must set its
// variables and make its folders first.
std::vector<std::string> FoundFromHome()
{
    // A passed deadline shortens the result and raises no error, so a search slower than 60
    // seconds would show up as missing folders. The nullptr means there is no flag to abandon it.
    const core::FinderLimits limits{std::chrono::steady_clock::now() + 60s, nullptr};
    return core::FindGameFolders(platform::GamePlaces(core::NamesTheGame), limits);
}

// The order of the members matters, because they are initialised in the order of declaration: home
// needs scratch, and homeVariable needs home.
class GameFinderLinuxTest : public testing::Test {
protected:
    testsupport::ScratchFolder scratch;
    const std::string home = scratch.In("home");
    const testsupport::EnvironmentVariable homeVariable{"HOME", home};
    // A value inherited from the session would lead the search out of the scratch home, so this
    // variable and the next start without one.
    const testsupport::EnvironmentVariable dataVariable{"XDG_DATA_HOME", std::nullopt};
    const testsupport::EnvironmentVariable prefixVariable{"WINEPREFIX", std::nullopt};
};

TEST_F(GameFinderLinuxTest, FindsEveryStoresGameOnceInTheStatedOrder)
{
    const std::string steam = home + "/.local/share/Steam";
    const std::string secondDisk = scratch.In("Disk Zwei/SteamLibrary \u00c4\u00d6");
    // Lists the Steam folder itself, a second library whose path has blanks and umlauts, and a
    // folder that is never made.
    testsupport::WriteLibraryFolders(steam, {steam, secondDisk, scratch.In("gone")});
    fs::create_directories(home + "/.steam");
    // Makes one Steam folder reachable by two paths. Its games are expected once, under the
    // .steam/steam spelling and not the .local/share one.
    fs::create_directory_symlink(steam, home + "/.steam/steam");
    // Named by its manifest and also in common: offered once.
    testsupport::WriteAppManifest(steam, 1001, "Zorvan 3");
    MakeGameFolder(steam + "/steamapps/common/Zorvan 3");
    // Sits among the games but holds another executable, so it must be missing from the result.
    MakeGameFolder(steam + "/steamapps/common/Other Game", "Other.exe");
    // A game inside a compatibility prefix has no entry of its own in common; it is found by its
    // executable, here in capitals.
    MakeGameFolder(steam + "/steamapps/compatdata/2002/pfx/drive_c/Program Files/Zorvan3", "ZORVAN3.EXE");
    MakeGameFolder(secondDisk + "/steamapps/common/Zorvan3 Gold", "zorvan3.exe");
    // A folder that is named like the executable is no executable.
    fs::create_directories(secondDisk + "/steamapps/common/Impostor/Zorvan3.exe");

    const std::string flatpak = home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam";
    MakeGameFolder(flatpak + "/steamapps/common/Zorvan 3");
    // The list breaks off in the middle of a path. The library it lies in must still be searched,
    // and the half path must add nothing.
    testsupport::WriteBytes(flatpak + "/steamapps/libraryfolders.vdf", "\"libraryfolders\" { \"0\" { \"path\" \"/");

    MakeGameFolder(home + "/.wine/drive_c/Program Files/Zorvan 3");
    MakeGameFolder(home + "/Games/zorvan-3/drive_c/Program Files (x86)/Zorvan 3");
    MakeGameFolder(home + "/.local/share/bottles/bottles/Gaming/drive_c/games/Zorvan3");
    // The link points at its own parent. A search that followed it without a check could go round
    // in circles or offer zorvan-3 again under Games/loop.
    fs::create_directory_symlink(home + "/Games", home + "/Games/loop");
    // Deeper than any place is looked into, beside many folders that are no games.
    const std::string archive = home + "/Games/Library/Archive";
    // A complete game folder, yet absent from the expected list because of its depth.
    MakeGameFolder(archive + "/Zorvan3");
    for (int folder = 0; folder < UnrelatedFolders; ++folder)
        ASSERT_EQ(::mkdir((archive + "/" + std::to_string(folder)).c_str(), 0755), 0);

    // The order is checked too: Steam's main library, its second disk, the Flatpak Steam, then the
    // Wine prefixes in the order .wine, Games, bottles.
    const std::vector<std::string> expected = {
        home + "/.steam/steam/steamapps/common/Zorvan 3",
        home + "/.steam/steam/steamapps/compatdata/2002/pfx/drive_c/Program Files/Zorvan3",
        secondDisk + "/steamapps/common/Zorvan3 Gold",
        flatpak + "/steamapps/common/Zorvan 3",
        home + "/.wine/drive_c/Program Files/Zorvan 3",
        home + "/Games/zorvan-3/drive_c/Program Files (x86)/Zorvan 3",
        home + "/.local/share/bottles/bottles/Gaming/drive_c/games/Zorvan3",
    };
    EXPECT_EQ(FoundFromHome(), expected);
}

TEST_F(GameFinderLinuxTest, WinePrefixAndDataHomeOfTheEnvironmentAreLookedInto)
{
    const std::string prefix = scratch.In("prefix");
    const std::string data = scratch.In("data");
    MakeGameFolder(prefix + "/drive_c/GOG Games/Zorvan 3");
    MakeGameFolder(data + "/Steam/steamapps/common/Zorvan 3");
    // Set after the fixture cleared the same two variables, so these values are the ones in force
    // during the search.
    const testsupport::EnvironmentVariable wine{"WINEPREFIX", prefix};
    const testsupport::EnvironmentVariable dataHome{"XDG_DATA_HOME", data};
    // Steam's game comes first although the prefix's was made first: the order follows the kind of
    // place.
    EXPECT_EQ(FoundFromHome(), (std::vector<std::string>{data + "/Steam/steamapps/common/Zorvan 3",
                                                         prefix + "/drive_c/GOG Games/Zorvan 3"}));
}

TEST_F(GameFinderLinuxTest, UnreadableAndDamagedPlacesArePassedOver)
{
    const std::string steam = home + "/.local/share/Steam";
    fs::create_directories(steam + "/steamapps");
    // A FIFO where the list should be would hold a reader that waits for a writer.
    ASSERT_EQ(::mkfifo((steam + "/steamapps/libraryfolders.vdf").c_str(), 0644), 0);
    // The manifests are opened by another route than the list, so they get a FIFO of their own.
    ASSERT_EQ(::mkfifo((steam + "/steamapps/appmanifest_7.acf").c_str(), 0644), 0);
    // Two MiB of opening braces: a parser that recursed once for each brace could run out of
    // stack.
    testsupport::WriteBytes(steam + "/steamapps/appmanifest_8.acf", std::string(2 * 1024 * 1024, '{'));
    // The name climbs out of the library with "..", and nothing for it may turn up in the result.
    testsupport::WriteAppManifest(steam, 9, "../../../../.wine/drive_c");
    fs::create_directories(home + "/Games");
    // The target is never made, so looking through this link fails and the search has to go on to
    // its neighbour.
    fs::create_directory_symlink(home + "/nowhere", home + "/Games/dangling");
    MakeGameFolder(home + "/Games/Zorvan 3");
    // The one sound folder must come out alone, which shows that the damaged places neither
    // stopped the search nor added to it.
    EXPECT_EQ(FoundFromHome(), std::vector<std::string>{home + "/Games/Zorvan 3"});
}

}  // namespace
