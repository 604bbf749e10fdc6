#include <stdlib.h>

#include "platform/GamePlaces.h"

namespace platform {

namespace {

std::string Environment(const char* name)
{
    const char* value = ::getenv(name);
    return value ? value : "";
}

}  // namespace

// Uninstall entries are Windows' alone; the name rule has nothing to look at here.
std::vector<GamePlace> GamePlaces(const GameNameRule& /*namesTheGame*/)
{
    const std::string home = Environment("HOME");
    if (home.empty())
        return {};
    std::string data = Environment("XDG_DATA_HOME");
    if (data.empty())
        data = home + "/.local/share";
    const std::string flatpaks = home + "/.var/app/";
    std::vector<GamePlace> places = {
        {PlaceKind::SteamRoot, home + "/.steam/steam"},
        {PlaceKind::SteamRoot, home + "/.steam/root"},
        {PlaceKind::SteamRoot, data + "/Steam"},
        {PlaceKind::SteamRoot, flatpaks + "com.valvesoftware.Steam/.local/share/Steam"},
        {PlaceKind::SteamRoot, flatpaks + "com.valvesoftware.Steam/data/Steam"},
    };
    const std::string winePrefix = Environment("WINEPREFIX");
    if (!winePrefix.empty())
        places.push_back({PlaceKind::WindowsRoot, winePrefix + "/drive_c"});
    places.push_back({PlaceKind::WindowsRoot, home + "/.wine/drive_c"});
    // Lutris installs into ~/Games/<game>, which for a Windows game is its prefix too;
    // Heroic into ~/Games/Heroic, with its prefixes beside; Bottles keeps bottles.
    places.push_back({PlaceKind::GameHome, home + "/Games"});
    places.push_back({PlaceKind::GameHome, home + "/Games/Heroic"});
    places.push_back({PlaceKind::PrefixHome, home + "/Games/Heroic/Prefixes/default"});
    places.push_back({PlaceKind::PrefixHome, home + "/Games/Heroic/Prefixes"});
    places.push_back({PlaceKind::PrefixHome, data + "/bottles/bottles"});
    places.push_back({PlaceKind::PrefixHome, flatpaks + "com.usebottles.bottles/data/bottles/bottles"});
    return places;
}

}  // namespace platform
