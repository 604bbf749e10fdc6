#pragma once
// What Steam's own files say about where its games are.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The library folders a libraryfolders.vdf lists, in its order: each numbered
// block's "path", or, in the older form, the numbered key's value itself. Nothing
// from a damaged file.
std::vector<std::string> SteamLibraryFolders(std::string_view vdfText);

// The folder under steamapps/common an appmanifest_*.acf names as its game's
// ("installdir"): one folder name, never a path, so that a hostile manifest cannot
// lead anywhere else. Nothing from a damaged manifest or one without it.
std::optional<std::string> SteamInstallFolder(std::string_view acfText);

}  // namespace core
