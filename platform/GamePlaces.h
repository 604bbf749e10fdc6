#pragma once
// Where this system's game stores and Windows layers keep their games: the places
// the game finder starts from. The look-ups are the system's (environment, registry,
// drives); what is inside each place is the finder's rule.

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class PlaceKind {
    SteamRoot,    // a Steam installation: steamapps/ with its libraries, games and Proton prefixes
    WindowsRoot,  // a Windows drive as a Wine prefix has it (drive_c): its Program Files and Games folders
    PrefixHome,   // a folder of Wine prefixes, one per sub-folder
    GameHome,     // a folder of game folders, one or two levels down, some of them Wine prefixes
    GameFolder,   // a folder that may itself be the game's
};

struct GamePlace {
    PlaceKind kind;
    std::string path;  // the system's bytes
};

// Whether an installed program's display name is the game's.
using GameNameRule = std::function<bool(const std::string& displayName)>;

// The places in the order they are looked at: on Linux the Steam roots (native,
// then Flatpak), the Wine prefix of WINEPREFIX and the default one, then the folders
// where Lutris, Heroic and Bottles keep games and prefixes by default, from HOME and
// XDG_DATA_HOME; on Windows the folders of the uninstall entries that namesTheGame
// accepts, Steam's installation from the registry, the Program Files folders and
// each fixed drive's \GAMES\ folder. Places that are not there are listed all the
// same: the finder skips what it cannot read.
std::vector<GamePlace> GamePlaces(const GameNameRule& namesTheGame);

}  // namespace platform
