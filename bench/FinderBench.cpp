// The game finder on a well-filled home: three Steam libraries of 500 games each,
// with their manifests, and ten Wine prefixes, against its budget. It runs off the
// window thread; the budget is what a player waits before the suggestions appear.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Benches.h"
#include "bench/Report.h"
#include "core/GameFinder.h"
#include "testsupport/EnvironmentVariable.h"
#include "testsupport/GameStores.h"
#include "testsupport/ScratchFolder.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

constexpr int Libraries = 3;
constexpr int GamesPerLibrary = 500;
constexpr int Prefixes = 10;
constexpr double FinderBudget = 0.200;

// A game folder as Steam leaves it: an executable, a data folder, a few files.
void MakeOtherGame(const std::string& folder, int number)
{
    testsupport::MakeGameFolder(folder, "Game" + std::to_string(number) + ".exe");
    fs::create_directories(folder + "/data");
    testsupport::MakeGameFolder(folder + "/redist", "setup.exe");
}

// A prefix as Proton, Lutris or Bottles leave it, with the folders Wine makes.
void MakePrefix(const std::string& driveC)
{
    for (const char* folder :
         {"Program Files/Common Files", "Program Files/Internet Explorer", "Program Files/Windows Media Player",
          "Program Files/Windows NT", "Program Files (x86)/Common Files", "Program Files (x86)/Internet Explorer",
          "ProgramData", "users/steamuser", "windows/system32"})
        fs::create_directories(driveC + "/" + folder);
}

std::string MakeHome(const std::string& home, const std::string& disks)
{
    const std::string steam = home + "/.local/share/Steam";
    std::vector<std::string> libraries = {steam};
    for (int library = 1; library < Libraries; ++library)
        libraries.push_back(disks + "/Disk " + std::to_string(library) + "/SteamLibrary");
    testsupport::WriteLibraryFolders(steam, libraries);
    int appId = 1000;
    for (const std::string& library : libraries) {
        for (int game = 0; game < GamesPerLibrary; ++game, ++appId) {
            const std::string name = "Game " + std::to_string(appId);
            testsupport::WriteAppManifest(library, appId, name);
            MakeOtherGame(library + "/steamapps/common/" + name, appId);
        }
    }
    const std::string game = libraries.back() + "/steamapps/common/Zorvan 3";
    testsupport::MakeGameFolder(game);
    for (int prefix = 0; prefix < Prefixes; ++prefix) {
        const std::string where = prefix % 2 == 0
                                      ? steam + "/steamapps/compatdata/" + std::to_string(1000 + prefix) + "/pfx"
                                      : home + "/Games/game-" + std::to_string(prefix);
        MakePrefix(where + "/drive_c");
    }
    return game;
}

double SecondsToFind(const std::string& game)
{
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> found = core::FindInstalledGame({start + std::chrono::seconds(60), nullptr});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (found != std::vector<std::string>{game})
        Progress("the finder missed the game");
    return seconds;
}

}  // namespace

void Finder(const int pairs)
{
    const testsupport::ScratchFolder scratch;
    Progress("making a home of 1,500 Steam games and 10 prefixes");
    const std::string home = scratch.In("home");
    const std::string game = MakeHome(home, scratch.In("disks"));
    const testsupport::EnvironmentVariable homeVariable{"HOME", home};
    const testsupport::EnvironmentVariable dataVariable{"XDG_DATA_HOME", std::nullopt};
    const testsupport::EnvironmentVariable prefixVariable{"WINEPREFIX", std::nullopt};

    Progress("game finder");
    const Pairs times = AgainstBudget(pairs, FinderBudget, [&game] { return SecondsToFind(game); });
    Report("game finder, 3 Steam libraries of 500 games and 10 prefixes vs 200 ms", times, Milliseconds, 1.0);
}

}  // namespace bench
